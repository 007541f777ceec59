// Sends std::cerr to a string for as long as it lives, for the tests of what the program reports there.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace test_support {

class CerrCapture {
public:
    CerrCapture() : saved_(std::cerr.rdbuf(captured_.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(saved_); }
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    std::string Text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* saved_;
};

}  // namespace test_support
