// Registers the filter modules that stand in the application directory: each module file is
// handed to the project's regsvr32, started by its full path from that directory with the
// module's path as an argument of its own, so no character of a file name can reach a shell
// or split into a switch. The registrations run one after another and each result counts.
#pragma once

class CPath;

class StFilterRegistration {
public:
  // The modules of the application directory.
  StFilterRegistration();
  // The modules of a folder, registered by the regsvr32 that stands in it.
  explicit StFilterRegistration(const char* directory);
  StFilterRegistration(const StFilterRegistration&) = delete;
  StFilterRegistration& operator=(const StFilterRegistration&) = delete;
  virtual ~StFilterRegistration();

  // Runs "program /s module" for every regular file ending ".ax" under the path (folders
  // are walked); true when every run that was started registered its module.
  bool Execute(const char* program, CPath* path);
  // Whether the construction registered every module it found.
  bool Succeeded() const { return mSucceeded; }

private:
  void RegisterFolder(const char* directory);

  bool mSucceeded = true;
};
