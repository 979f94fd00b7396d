// One entry point per subcommand group; each takes the arguments after its own name.
#pragma once
#include <span>
#include <string>

namespace kit::cli {

int RunArticleCommand(std::span<const std::string> args);
int RunPictureCommand(std::span<const std::string> args);
int RunFontCommand(std::span<const std::string> args);
int RunLevelsCommand(std::span<const std::string> args);
int RunCheckCommand(std::span<const std::string> args);
int RunCatalogueCommand(std::span<const std::string> args);
int RunExportCommand(std::span<const std::string> args);  // kit/export/export_command.cpp

}  // namespace kit::cli
