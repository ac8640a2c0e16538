// --help, its usage line and the man page name the same options; --version
// prints the project's version; what was asked for goes to standard output,
// a complaint to standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/install/game_run.h"

namespace {

using testsupport::RunGame;
using Names = std::set<std::string>;

Names OptionsIn(const std::string& text) {
  Names names;
  const std::regex option(R"((?:\\-\\-|--)([a-z][a-z-]*))");
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
    names.insert("--" + (*it)[1].str());
  return names;
}

std::string ManPage() {
  std::ifstream file(ZOZEZ_MAN_PAGE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The roff text between ".SH name" and the next section.
std::string ManSection(const std::string& page, const std::string& name) {
  const size_t start = page.find(".SH " + name + "\n");
  if (start == std::string::npos) return "";
  const size_t end = page.find("\n.SH ", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The option of each ".TP" entry: the first option on the line after it.
Names ManOptionEntries(const std::string& section) {
  Names names;
  std::istringstream lines(section);
  bool entryFollows = false;
  for (std::string line; std::getline(lines, line);) {
    if (entryFollows && !OptionsIn(line).empty()) names.insert(*OptionsIn(line).begin());
    entryFollows = line == ".TP";
  }
  return names;
}

// The option at the start of each described line of --help.
Names HelpEntries(const testsupport::GameRun& help) {
  Names names;
  for (const std::string& line : help.Lines()) {
    if (line.rfind("  --", 0) == 0) names.insert(*OptionsIn(line).begin());
  }
  return names;
}

TEST(Options, HelpTheUsageLineAndTheManPageNameTheSameOptions) {
  const auto help = RunGame(ZOZEZ_GAME_PATH, "--help");
  ASSERT_EQ(help.status, 0) << help.output;
  ASSERT_FALSE(help.Lines().empty());
  const Names described = HelpEntries(help);
  const std::string page = ManPage();
  ASSERT_FALSE(page.empty()) << "no man page at " << ZOZEZ_MAN_PAGE;

  EXPECT_EQ(described, Names({"--window", "--data", "--record", "--replay", "--timedemo",
                              "--language", "--help", "--version"}));
  EXPECT_EQ(OptionsIn(help.Lines().front()), described) << "the usage line: " << help.Lines()[0];
  EXPECT_EQ(ManOptionEntries(ManSection(page, "OPTIONS")), described);
  EXPECT_EQ(OptionsIn(ManSection(page, "SYNOPSIS")), described);
}

TEST(Options, VersionPrintsTheProjectsVersion) {
  const auto run = RunGame(ZOZEZ_GAME_PATH, "--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "zozez " ZOZEZ_PROJECT_VERSION "\n");
  EXPECT_NE(ManPage().find("\"zozez " ZOZEZ_PROJECT_VERSION "\""), std::string::npos)
      << "the man page's header names another version";
}

TEST(Options, AWrongOptionEndsWithStatus2AndTheUsage) {
  for (const char* wrong : {"--fullscreen", "--data"}) {
    const auto run = RunGame(ZOZEZ_GAME_PATH, wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_NE(run.output.find(std::string("option: ") + wrong), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Usage: zozez"), std::string::npos) << run.output;
  }
}

// A script reads `zozez --help` or `--version` from standard output and a
// complaint from standard error, and tells them apart by the status.
struct Answer {
  const char* arguments;
  int status;
  const char* out;  // what standard output starts with; "" for nothing at all
  const char* err;  // what standard error holds; "" for nothing at all
};

constexpr Answer kAnswers[] = {
    {"--help", 0, "Usage: zozez", ""},
    {"-h", 0, "Usage: zozez", ""},
    {"--version", 0, "zozez " ZOZEZ_PROJECT_VERSION "\n", ""},
    {"--window --help", 0, "Usage: zozez", ""},
    {"--fullscreen", 2, "", "unknown or incomplete option: --fullscreen"},
    {"--data", 2, "", "unknown or incomplete option: --data"},
    {"--help --fullscreen", 2, "", "unknown or incomplete option: --fullscreen"},
    {"--record", 2, "", "incomplete option: --record needs a FILE"},
};

TEST(Options, AnswersGoToStandardOutputAndComplaintsToStandardError) {
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.arguments);
    const auto run = testsupport::RunGameApart(ZOZEZ_GAME_PATH, answer.arguments);
    EXPECT_EQ(run.status, answer.status);
    if (*answer.out) {
      EXPECT_EQ(run.out.rfind(answer.out, 0), 0u) << run.out;
    } else {
      EXPECT_EQ(run.out, "");
    }
    if (*answer.err) {
      EXPECT_EQ(run.err.rfind(std::string("zozez: ") + answer.err, 0), 0u) << run.err;
      EXPECT_NE(run.err.find("\nUsage: zozez"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
}

// The help and the messages speak the player's language; --language, given
// anywhere, overrides the locale.
struct Spoken {
  const char* locale;
  const char* arguments;
  int status;
  const char* starts;  // what the output starts with
};

constexpr const char* kNoLocale = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=";
constexpr Spoken kSpoken[] = {
    {kNoLocale, "--help", 0, "Aufruf: zozez"},
    {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C", "--help", 0, "Aufruf: zozez"},
    {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", "--help", 0, "Aufruf: zozez"},
    {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", "--help", 0, "Usage: zozez"},
    {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=pt_BR.UTF-8", "--help", 0, "Usage: zozez"},
    {"LANGUAGE=fr:de LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", "--help", 0, "Aufruf: zozez"},
    {kNoLocale, "--help --language en", 0, "Usage: zozez"},
    {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", "--language de --help", 0,
     "Aufruf: zozez"},
    {kNoLocale, "--fullscreen", 2, "zozez: unbekannte oder unvollst\u00e4ndige Option: --fullscreen"},
    {kNoLocale, "--language fr", 2, "zozez: --language fr: unbekannte Sprache"},
    {testsupport::kEnglishLocale, "--language", 2, "zozez: unknown or incomplete option: --language"},
    {testsupport::kEnglishLocale, "--language EN", 2, "zozez: --language EN: no such language"},
};

TEST(Options, TheCommandLineSpeaksThePlayersLanguage) {
  for (const Spoken& spoken : kSpoken) {
    SCOPED_TRACE(std::string(spoken.locale) + " zozez " + spoken.arguments);
    const auto run = testsupport::RunShell(
        testsupport::GameCommand(ZOZEZ_GAME_PATH, spoken.arguments, "/", spoken.locale) + " 2>&1");
    EXPECT_EQ(run.status, spoken.status);
    EXPECT_EQ(run.output.rfind(spoken.starts, 0), 0u) << run.output;
  }
}

}  // namespace
