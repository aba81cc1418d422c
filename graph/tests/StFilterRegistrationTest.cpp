/*
 * Runs StFilterRegistration on a temporary application directory and checks which modules it hands
 * to the regsvr32 placed there, with which arguments, and what Succeeded() then answers. The
 * fixture lays out the directory and the script, a test adds its files and constructs the object,
 * and the script's log is read back as lists of arguments. That log is the link between the
 * started processes and the test, so it has to be read after the object has been constructed.
 */
#include "StFilterRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An application directory whose path has a blank, with a stand-in regsvr32 that writes
// each run's arguments, one a line, to a log; it fails for modules named "broken".
class FilterRegistrationTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/qz-registration-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    mRoot = pattern;
    mApp = mRoot / "Program Files";
    fs::create_directories(mApp);
    // The log lies beside the application directory, not inside it, so it is not among the files
    // offered for registration.
    mLog = mRoot / "runs.log";
    std::ofstream script(mApp / "regsvr32");
    // The quoted "$@" keeps an argument with blanks on one line, and a line "--" closes the run,
    // so one module logs "/s", its path and "--". The module is $2. The log is written before the
    // exit status is chosen, so a failing run is recorded too.
    script << "#!/bin/sh\n"
           << "for argument in \"$@\"; do printf '%s\\n' \"$argument\" >> '" << mLog.string() << "'; done\n"
           << "printf -- '--\\n' >> '" << mLog.string() << "'\n"
           << "case \"$2\" in *broken*) exit 1;; esac\n";
    // The script must be complete on disk and no longer open for writing before it can be
    // executed.
    script.close();
    fs::permissions(mApp / "regsvr32", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(mRoot); }

  void Touch(const fs::path& path) { std::ofstream(path) << "module"; }
  // The runs, each as its arguments.
  std::vector<std::vector<std::string>> Runs()
  {
    // Each "--" opens a new entry, so two runs leave three entries, the last one empty, and
    // pop_back() drops it. Without a log the single starting entry is dropped and the result is
    // empty.
    std::vector<std::vector<std::string>> runs(1);
    std::ifstream log(mLog);
    for (std::string line; std::getline(log, line);) {
      if (line == "--")
        runs.emplace_back();
      else
        runs.back().push_back(line);
    }
    runs.pop_back();
    return runs;
  }

  fs::path mRoot;
  fs::path mApp;
  fs::path mLog;
};

TEST_F(FilterRegistrationTest, EachModuleIsRegisteredOnceByPathAndNothingElseRuns)
{
  // Split at its blanks, the second name would give a run more than two arguments. The last name
  // asks for a match of the ending regardless of case.
  const std::vector<std::string> modules = {"qzfilters.ax", "a -u b.ax", "x; touch injected.ax", "UPPER.AX"};
  for (const std::string& name : modules)
    Touch(mApp / name);
  // A folder with the ending is not a module itself, yet modules inside it count.
  fs::create_directories(mApp / "more.ax");
  Touch(mApp / "more.ax" / "inner.ax");
  Touch(mApp / "more.ax" / "inner.txt");
  fs::create_directories(mApp / "folder.ax");
  Touch(mApp / "notes.txt");
  Touch(mApp / "ax");

  StFilterRegistration registration(mApp.c_str());
  EXPECT_TRUE(registration.Succeeded());

  std::map<std::string, int> registered;
  for (const std::vector<std::string>& run : Runs()) {
    ASSERT_EQ(2u, run.size());
    EXPECT_EQ("/s", run[0]);
    // Counting the runs shows a module registered twice, as 2 against the expected 1.
    ++registered[run[1]];
  }
  std::map<std::string, int> expected;
  for (const std::string& name : modules)
    expected[(mApp / name).string()] = 1;
  expected[(mApp / "more.ax" / "inner.ax").string()] = 1;
  EXPECT_EQ(expected, registered);
  EXPECT_FALSE(fs::exists(mApp / "injected"));
  EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(FilterRegistrationTest, AFailedRegistrationIsReportedAndTheOthersStillRun)
{
  Touch(mApp / "broken.ax");
  Touch(mApp / "good.ax");
  StFilterRegistration registration(mApp.c_str());
  EXPECT_FALSE(registration.Succeeded());
  // Both runs are in the log whichever came first, so a failure must not end the loop over the
  // modules.
  EXPECT_EQ(2u, Runs().size());
}

TEST_F(FilterRegistrationTest, AFolderWithoutModulesStartsNothing)
{
  Touch(mApp / "notes.txt");
  StFilterRegistration registration(mApp.c_str());
  EXPECT_TRUE(registration.Succeeded());
  EXPECT_TRUE(Runs().empty());
  // The script's first append creates the log, so its absence shows that no run took place.
  EXPECT_FALSE(fs::exists(mLog));
}

TEST_F(FilterRegistrationTest, AMissingRegistrationProgramFailsTheModulesItFinds)
{
  // A module has to be present here, since a folder without modules counts as a success.
  Touch(mApp / "qzfilters.ax");
  fs::remove(mApp / "regsvr32");
  StFilterRegistration registration(mApp.c_str());
  EXPECT_FALSE(registration.Succeeded());
}

} // namespace
