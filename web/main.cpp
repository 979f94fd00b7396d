// zorbant in a browser: the magazine on the demo issue that the page preloads into /demo.
#include "app/magazine.h"
#include "platform/web/run_in_browser.h"

int main() {
  platform::web::RunInBrowser({app::RunTheMagazine, app::RegisterStateReporters}, "/demo");
}
