#pragma once
// Opening a web address in the system browser. The address goes to the launcher program
// ("xdg-open") as its only argument, with no shell in between; the game does not wait for it.
#include <string>
#include <string_view>

namespace platform {

// Only http:// and https:// addresses with a host, made of printable ASCII without spaces.
// Everything else (file:, javascript:, "-option", "", a newline inside) could make the
// launcher do something other than show a page.
bool isOpenableUrl(std::string_view url);

// Starts the launcher with the address and returns at once; its exit is collected in the
// background. A refused address or a launcher that cannot start gives an error line and false.
bool openUrl(std::string_view url);

// Where there is no launcher program (a browser page), a handler takes the checked addresses
// instead; null (the default) starts the launcher.
using UrlHandler = bool (*)(std::string_view url);
void setUrlHandler(UrlHandler handler);
UrlHandler& urlHandler();

// The launcher program, looked up on PATH unless it holds a '/'. Tests point it at a recorder.
void setUrlLauncher(std::string program);
std::string urlLauncher();

// Blocks until every launcher started so far has exited and been collected.
void waitForUrlLaunchers();

}  // namespace platform
