// Opening a document, a folder or a web address the way the desktop would.
#pragma once

class UShellUtils {
public:
  // Only an http or https address, or a file or folder that exists, is opened; anything
  // else (a program with arguments, another scheme) does nothing.
  static void Open(const char* target);
  // Opens only an http or https address: one read from a setting anyone may edit must never
  // start a program or open a local file.
  static void OpenWebAddress(const char* address);
};
