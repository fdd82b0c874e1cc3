// Writes 1,000 long debug lines from each of two threads, for the line-atomicity test.
#include <string>
#include <thread>

#include "platform/win32/debug_output.h"

int main() {
  auto writer = [](char c) {
    std::string line = "child-" + std::string(4001, c);
    for (int i = 0; i < 1000; ++i) OutputDebugStringA(line.c_str());
  };
  std::thread a(writer, 'x');
  std::thread b(writer, 'y');
  a.join();
  b.join();
}
