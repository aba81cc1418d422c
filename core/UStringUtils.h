// C string functions as the system calls them. Text is UTF-8, for which the byte-wise
// functions are the multibyte-aware ones; lengths are in bytes.
#pragma once

class UStringUtils {
public:
  static void strcpy(char* target, const char* source);
  static char* strncpy(char* target, const char* source, unsigned count);
  static char* strcat(char* target, const char* source);
  static char* strncat(char* target, const char* source, unsigned count);
  // -1 when either text is null.
  static int strcmp(const char* a, const char* b);
  static int strncmp(const char* a, const char* b, unsigned count);
  static unsigned long strlen(const char* text);
  static const char* strstr(const char* text, const char* part);
  static const char* strchr(const char* text, char c);
  static const char* strrchr(const char* text, char c);
  // A Pascal string holds at most 255 bytes: a longer text is cut there.
  static void CtoPascal(unsigned char* out, const char* text);
  static void InsertAt(char* text, short position, char c);
  static void RemoveChar(char* text, char c);
};
