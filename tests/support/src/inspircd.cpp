#include "support/inspircd.h"

#include <sstream>

namespace support {

namespace {

constexpr const char* kInstalledProgram = "/usr/sbin/inspircd";
constexpr const char* kRunning = "InspIRCd is now running as";

// Builds the whole configuration as text. A ranktoset of 30000 lies below the founder's 50000 and
// the admin's 40000, so a member of rank 30000 can give either. The "&amp;" is the escaped form of
// "&" in this format. The extra configuration comes last and as it stands, so it has to consist of
// complete tags.
std::string configuration(std::uint16_t port, const std::filesystem::path& folder,
                          const Inspircd::Options& options) {
    const std::string here = folder.string();
    std::ostringstream text;
    text << "<server name=\"" << Inspircd::kServerName
         << "\" description=\"Velloran test server\" network=\"VelloranTest\">\n"
         << "<admin name=\"Velloran tests\" nick=\"admin\" email=\"tests@velloran.test\">\n"
         << "<bind address=\"127.0.0.1\" port=\"" << port
         << "\" type=\"clients\">\n"
         // Tests connect many clients from one address and send quickly; nobody is looked up, and
         // every ident is unconfirmed, so that it carries the "~".
         << "<connect name=\"main\" allow=\"*\" timeout=\"60\" pingfreq=\"120\" hardsendq=\"1048576\" "
            "softsendq=\"65536\" recvq=\"65536\" threshold=\"1000\" commandrate=\"1000000\" fakelag=\"no\" "
            "localmax=\"1000\" globalmax=\"1000\" limit=\"5000\" useident=\"no\" resolvehostnames=\"no\">\n"
         << "<path configdir=\"" << here << "\" datadir=\"" << here << "\" logdir=\"" << here << "\">\n"
         << "<files motd=\"" << (folder / "motd.txt").string() << "\">\n"
         << "<module name=\"customprefix\">\n"
         // Operators may hand out the ranks above their own, so that a test needs no founder.
         << "<customprefix name=\"founder\" letter=\"q\" prefix=\"~\" rank=\"50000\" ranktoset=\"30000\">\n"
         << "<customprefix name=\"admin\" letter=\"a\" prefix=\"&amp;\" rank=\"40000\" ranktoset=\"30000\">\n"
         << "<customprefix name=\"halfop\" letter=\"h\" prefix=\"%\" rank=\"20000\" ranktoset=\"30000\">\n"
         << "<module name=\"chanhistory\">\n"
         << "<chanhistory maxlines=\"50\">\n"
         << "<module name=\"ident\">\n"
         << "<ident timeout=\"1\" prefixunqueried=\"yes\">\n"
         << options.extraConfiguration;
    return text.str();
}

// The options are copied into configure, which therefore does not depend on the caller's reference
// when it runs.
LocalServer::Program program(const Inspircd::Options& options) {
    return {.name = "inspircd",
            .installed = kInstalledProgram,
            .configure = [options](std::uint16_t port,
                                   const TempProfile& folder) -> std::optional<std::vector<std::string>> {
                const std::filesystem::path file = folder.path("inspircd.conf");
                if (!folder.write("inspircd.conf", configuration(port, folder.path(), options)) ||
                    !folder.write("motd.txt", "Welcome to the Velloran test server\n")) {
                    return std::nullopt;
                }
                // With --nofork the server stays in the process that was started, instead of
                // moving to the background. Naming the file keeps it from reading the installed
                // configuration.
                return std::vector<std::string>{"--nofork", "--nopid", "--config=" + file.string()};
            },
            .ready = [](std::uint16_t) { return std::string(kRunning); },
            .diagnose = {}};
}

}  // namespace

Inspircd::Inspircd(Options options, CallSite where) : LocalServer(program(options), where) {}

}  // namespace support
