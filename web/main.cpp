// zorbant in a browser: the magazine on the demo issue that the page preloads into /demo.
#include "app/magazine.h"
#include "backends/web/run_in_browser.h"

int main() {
  web::RunInBrowser({app::RunTheMagazine}, "/demo");
}
