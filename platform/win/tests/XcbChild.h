// Runs this test program again, limited to some of its tests, as a Qt client of an X
// display: the Qt application of the running program is bound to the offscreen platform.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

// The child's exit status; environment holds further NAME=value words for it.
inline int RunXcbChild(const std::string& display, const std::string& tests, const std::string& environment = "")
{
  std::string command = "env QT_QPA_PLATFORM=xcb DISPLAY=" + display + " " + environment + " /proc/" +
                        std::to_string(getpid()) + "/exe --gtest_filter='" + tests + "'";
  return std::system(command.c_str());
}
