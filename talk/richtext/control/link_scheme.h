#pragma once
/// How a clicked address reaches the browser: which scheme it names, and the address that is
/// opened. Only a real scheme is asked about; anything else is taken for a web address.

#include <string>
#include <string_view>

namespace richtext {

/// The scheme of `url`: a letter followed by letters, digits, "+", "-" or "." up to the first ":",
/// and not beginning with "www.". Empty when the address names none ("www.example.com:8080/x").
std::string linkScheme(std::string_view url);

struct LinkTarget {
    std::string url;                 ///< with "http://" in front when it named no scheme
    std::string scheme;              ///< lower case
    bool needsConfirmation = false;  ///< any scheme but http and https
};

LinkTarget linkTarget(std::string_view url);

/// The program of a registry open command: cut after ".EXE" (or after the closing quote that
/// follows it), upper case as the registry comparison reads it.
std::string commandProgram(std::string_view openCommand);

/// The address as one command-line argument: in double quotes, a double quote inside as "%22".
std::string quotedArgument(std::string_view url);

}  // namespace richtext
