#include "platform/office/uno/libreoffice_session.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <exception>
#include <rtl/bootstrap.hxx>
#include <thread>
#include <vector>

#include "testing/sandbox.h"

namespace office_uno_testing {

using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

// The user that runs unopkg when the tests run as root: unopkg refuses to install per user for
// root, and the profile is a throw-away folder anyway.
constexpr uid_t kUnprivilegedId = 65534;
// LibreOffice's exit code when it wants to be started again (after it set up a new profile).
constexpr int kRestartRequested = 81;

std::string FileUrl(const std::string& path) {
  return "file://" + path;
}

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

std::string Utf8(const rtl::OUString& text);

// This process's UNO, bootstrapped once from LibreOffice's own settings (its type libraries);
// empty with the reason in `failure` when that fails.
Reference<css::uno::XComponentContext> LocalContext(std::string* failure) {
  static std::string why;
  static Reference<css::uno::XComponentContext> context = [] {
    try {
      // The URE's settings name its own types only; the office's API types come on top.
      rtl::Bootstrap::set("URE_MORE_TYPES",
                          rtl::OUString::createFromAscii(
                              FileUrl(LibreOfficeProgramDir() + "/types/offapi.rdb").c_str()));
      rtl::Bootstrap::set("URE_MORE_SERVICES", "");
      return cppu::defaultBootstrap_InitialComponentContext(
          rtl::OUString::createFromAscii(FileUrl(LibreOfficeProgramDir() + "/unorc").c_str()));
    } catch (const css::uno::Exception& error) {
      why = Utf8(error.Message);
      return Reference<css::uno::XComponentContext>();
    }
  }();
  *failure = why;
  return context;
}

// Whether the child has ended, without reaping it (its exit code stays for Wait).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

std::string Utf8(const rtl::OUString& text) {
  const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(utf8.getStr(), utf8.getLength());
}

}  // namespace

std::string LibreOfficeProgramDir() {
  return LIBREOFFICE_PROGRAM_DIR;
}

LibreOfficeSession::LibreOfficeSession(const Options& options) {
  struct stat found {};
  if (::stat((LibreOfficeProgramDir() + "/soffice.bin").c_str(), &found) != 0) {
    error_ = "no LibreOffice: " + LibreOfficeProgramDir() + "/soffice.bin is missing";
    return;
  }
  if (InstallExtension(options)) (void)StartOffice(options);
}

LibreOfficeSession::~LibreOfficeSession() {
  (void)Terminate();
}

Reference<css::frame::XDesktop2> LibreOfficeSession::desktop() const {
  return css::frame::Desktop::create(office_);
}

bool LibreOfficeSession::InstallExtension(const Options& options) {
  ::mkdir(options.profile_dir.c_str(), 0755);
  // unopkg reads the extension from inside the profile, where the user that runs it can.
  const std::string extension = options.profile_dir + "/install.oxt";
  try {
    testing_support::WriteFile(extension, testing_support::ReadFile(options.extension));
  } catch (const std::exception& failure) {
    error_ = "the extension " + options.extension + " cannot be read: " + failure.what();
    return false;
  }
  std::vector<std::string> command;
  if (::geteuid() == 0) {
    // The folders above the profile must let that user through.
    const std::string parent = options.profile_dir.substr(0, options.profile_dir.rfind('/'));
    if (::chmod(parent.c_str(), 0711) != 0 ||
        ::chown(options.profile_dir.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
      error_ = "cannot hand the profile " + options.profile_dir + " to the unprivileged user";
      return false;
    }
    const std::string& home = options.profile_dir;
    command = {"/usr/bin/setpriv",
               "--reuid=65534",
               "--regid=65534",
               "--clear-groups",
               "/usr/bin/env",
               "HOME=" + home,
               "XDG_RUNTIME_DIR=" + home,
               "XDG_CONFIG_HOME=" + home + "/.config",
               "XDG_CACHE_HOME=" + home + "/.cache"};
  }
  command.push_back(LibreOfficeProgramDir() + "/unopkg");
  for (const std::string& argument :
       {std::string("add"), std::string("--force"), std::string("--suppress-license"),
        "-env:UserInstallation=" + FileUrl(options.profile_dir), extension}) {
    command.push_back(argument);
  }
  const std::string program = command.front();
  command.erase(command.begin());
  const int exit_code = testing_support::ChildProcess::StartProgram(program, command).Wait(120000);
  if (exit_code != 0) {
    error_ = "the extension " + options.extension + " was refused by unopkg (exit code " +
             std::to_string(exit_code) + ")";
    return false;
  }
  return true;
}

bool LibreOfficeSession::StartOffice(const Options& options) {
  std::string failure;
  const Reference<css::uno::XComponentContext> local = LocalContext(&failure);
  if (!local.is()) {
    error_ = "no UNO in the test: LibreOffice's settings did not bootstrap: " + failure;
    return false;
  }
  const int port = FreeLoopbackPort();
  std::vector<std::string> arguments = {
      "--norestore",
      "--nologo",
      "--nodefault",
      "--nolockcheck",
      "-env:UserInstallation=" + FileUrl(options.profile_dir),
      "--accept=socket,host=127.0.0.1,port=" + std::to_string(port) + ";urp;"};
  if (options.display) {
    ::setenv("DISPLAY", options.display->c_str(), 1);
  } else {
    arguments.insert(arguments.begin(), "--headless");
  }
  // Started through setpriv so that the office dies with this process even when a test crashes.
  arguments.insert(arguments.begin(), LibreOfficeProgramDir() + "/soffice.bin");
  arguments.insert(arguments.begin(), "--pdeathsig=KILL");
  const std::string program = "/usr/bin/setpriv";
  process_ = testing_support::ChildProcess::StartProgram(program, arguments);
  const rtl::OUString address =
      rtl::OUString::createFromAscii(("uno:socket,host=127.0.0.1,port=" + std::to_string(port) +
                                      ";urp;StarOffice.ComponentContext")
                                         .c_str());
  const auto resolver = css::bridge::UnoUrlResolver::create(local);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  std::string last_failure = "it did not start";
  while (std::chrono::steady_clock::now() < deadline) {
    if (HasEnded(process_->pid())) {
      // A fresh profile may make the office ask to be started once more.
      const int exit_code = process_->Wait(1000);
      if (exit_code != kRestartRequested) {
        error_ =
            "LibreOffice ended before it answered (exit code " + std::to_string(exit_code) + ")";
        return false;
      }
      process_ = testing_support::ChildProcess::StartProgram(program, arguments);
    }
    try {
      office_.set(resolver->resolve(address), UNO_QUERY);
      if (office_.is()) return true;
    } catch (const css::uno::Exception& refused) {
      last_failure = Utf8(refused.Message);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  error_ = "LibreOffice did not answer on port " + std::to_string(port) + ": " + last_failure;
  return false;
}

int LibreOfficeSession::Terminate() {
  if (!process_) return -1;
  if (office_.is()) {
    try {
      // Documents the test changed would ask whether to save them, which nobody answers.
      const auto documents = desktop()->getComponents()->createEnumeration();
      while (documents->hasMoreElements()) {
        Reference<css::util::XModifiable> document(documents->nextElement(), UNO_QUERY);
        if (document.is()) document->setModified(false);
      }
      desktop()->terminate();
    } catch (const css::uno::Exception&) {
      // The bridge goes down with the office: that is the answer expected here.
    }
  }
  office_.clear();
  const int exit_code = process_->Wait(30000);
  process_.reset();
  return exit_code;
}

}  // namespace office_uno_testing
