// korvane in the browser: the game on the web platform, in the page loop (app/web_start.h).
#include "app/web_start.h"

int main() {
    return kv::playInBrowser();
}
