// Reading a request's Accept-Encoding: how much the client wants each compressed copy the
// bridge keeps of its files.
#pragma once

#include <string_view>

namespace fernbook::bridge {

// Weights in thousandths, as the header's q values (0: refused). `identity` is the weight named
// for sending the bytes as they are, or -1 when the header leaves it unsaid.
struct AcceptedEncodings {
  int brotli = 0;
  int gzip = 0;
  int identity = -1;
};

AcceptedEncodings acceptedEncodings(std::string_view header);

}  // namespace fernbook::bridge
