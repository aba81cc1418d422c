// Opening a document, a folder or a web address the way the desktop would.
#pragma once

class UShellUtils {
public:
  // Only an http or https address, or a file or folder that exists, is opened; anything
  // else (a program with arguments, another scheme) does nothing.
  static void Open(const char* target);
};
