// ostrin-brand: what a brand's author runs on a brand folder before shipping it.
//   ostrin-brand check [--json] DIR     lists what the toolbar would skip or misread
//   ostrin-brand preview DIR OUTDIR     pictures of the brand's toolbar, offscreen, no network
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

#include "apps/brand_tool/brand_preview.h"
#include "brand/kit/brand_check.h"
#include "brand/kit/brand_format.h"
#include "brand/kit/brand_report.h"
#include "platform/shell/module.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitClean = 0;
constexpr int kExitFindings = 1;
constexpr int kExitCannotRead = 2;

constexpr const char* kUsage =
    "usage: ostrin-brand check [--json] DIR\n"
    "       ostrin-brand preview DIR OUTDIR\n"
    "       ostrin-brand format\n"
    "\n"
    "check    reads the brand folder DIR as the toolbar does and lists, per file and line,\n"
    "         every element it would skip or read otherwise than meant, with the fix.\n"
    "         Exit status: 0 no findings, 1 findings, 2 the folder could not be read.\n"
    "         --json writes the findings as one JSON object.\n"
    "preview  installs the toolbar with DIR's data into a temporary sandbox, opens the browser\n"
    "         offscreen without network and writes pictures into OUTDIR: the toolbar at 1x and\n"
    "         2x, the logo menu, the engine menu and the toolbar with each engine.\n"
    "format   prints the brand folder's format (every file, element and attribute) as\n"
    "         Markdown.\n";

// The first of `candidates` (relative to this program's folder) that exists.
std::string Beside(const std::vector<std::string>& candidates) {
  const std::string folder = platform::shell::ExecutableFolder().value_or(".");
  for (const std::string& candidate : candidates) {
    const fs::path path = fs::path(folder) / candidate;
    if (fs::exists(path)) return fs::weakly_canonical(path).string();
  }
  return (fs::path(folder) / candidates.front()).string();
}

int Check(const std::vector<std::string>& args) {
  bool json = false;
  std::string folder;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (folder.empty()) {
      folder = arg;
    } else {
      std::cerr << kUsage;
      return kExitCannotRead;
    }
  }
  if (folder.empty()) {
    std::cerr << kUsage;
    return kExitCannotRead;
  }
  const BrandCheckReport report = CheckBrandFolder(folder);
  if (!report.readable) {
    if (json) std::cout << BrandReportJson(report);
    std::cerr << "ostrin-brand: cannot check " << folder << ": " << report.unreadable << "\n";
    return kExitCannotRead;
  }
  std::cout << (json ? BrandReportJson(report) : BrandReportText(report));
  return report.findings.empty() ? kExitClean : kExitFindings;
}

int Preview(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << kUsage;
    return kExitCannotRead;
  }
  brand_tool::PreviewPrograms programs;
  // The build tree keeps each program in a folder of its own; an install puts them in bin/ and
  // the module in the toolbar's library folder.
  programs.browser = Beside({"../browser/ostrin-browser", "ostrin-browser"});
  programs.module = Beside({"../../ostrin/Ostrin.so", OSTRIN_BINDIR_TO_MODULEDIR "/Ostrin.so"});
  const auto result = brand_tool::PreviewBrand(args[0], args[1], programs);
  for (const std::string& picture : result.pictures) std::cout << picture << "\n";
  if (!result.ok) {
    std::cerr << "ostrin-brand: no preview of " << args[0] << ": " << result.error << "\n";
    return kExitCannotRead;
  }
  return kExitClean;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? kExitCannotRead : kExitClean;
  }
  if (args[0] == "format" && args.size() == 1) {
    std::cout << BrandFormatMarkdown();
    return kExitClean;
  }
  if (args[0] == "--version") {
    std::cout << "ostrin-brand " << OSTRIN_VERSION << "\n";
    return kExitClean;
  }
  // Pictures are read (check) and written (preview) without a screen.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "check") return Check(rest);
  if (args[0] == "preview") return Preview(rest);
  std::cerr << "ostrin-brand: unknown command " << args[0] << "\n" << kUsage;
  return kExitCannotRead;
}
