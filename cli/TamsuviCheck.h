#pragma once
// tamsuvi-check: checks Estonian personal identification codes given as arguments or read from
// standard input, one per line, and writes one record per code.

#include <iosfwd>
#include <span>
#include <string_view>

enum TamsuviCheckExit : int {
    ExitAllValid = 0,     // every code checked is valid, also when there was none
    ExitSomeNotValid = 1, // some code is invalid or raised a conversion error
    ExitUsageOrIo = 2,    // bad options, unreadable input, or output that could not be written
};

// args are the command-line arguments after the program name. Records go to out, messages
// about the run itself to err. Returns one of TamsuviCheckExit.
int RunTamsuviCheck(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                    std::ostream& err);
