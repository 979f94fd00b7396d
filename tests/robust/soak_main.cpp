// zorbant_soak: the soak for hours of virtual time, for scripts/soak.sh.
//
//   zorbant_soak HOURS [SEED] [ISSUE_DIR]
//
// Prints the figures (virtual hours, wall time, actions, returns to the menu checked, page turns
// checked, screens entered) and every fault; the exit code is 1 when there was one.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak_run.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::atof(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: zorbant_soak HOURS [SEED] [ISSUE_DIR]\n");
    return 2;
  }
  const double hours = std::atof(argv[1]);
  const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  const std::string issue = argc > 3 ? argv[3] : ZORBANT_DEMO_ISSUE_DIR;
  const soak::Result result = soak::Run(issue, seed, hours * 3600);
  std::printf("virtual time    %.2f h\n", result.virtual_ms / 3.6e6);
  std::printf("wall time       %.0f s\n", result.wall_seconds);
  std::printf("seed            %u\n", seed);
  std::printf("actions         %llu\n", static_cast<unsigned long long>(result.figures.actions));
  std::printf("menu returns    %llu checked\n",
              static_cast<unsigned long long>(result.figures.menu_returns_checked));
  std::printf("page turns      %llu checked\n",
              static_cast<unsigned long long>(result.figures.page_turns_checked));
  std::printf("screens entered %s\n", soak::DescribeVisits(result.figures).c_str());
  std::printf("exit code       %d\n", result.exit_code);
  for (const std::string& failure : result.failures) std::printf("FAULT %s\n", failure.c_str());
  std::printf("%s\n", result.failures.empty() ? "no faults" : "FAULTS FOUND");
  return result.failures.empty() ? 0 : 1;
}
