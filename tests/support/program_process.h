// A program run for a test as its user runs it: in a working folder of the test's, with its
// standard output and error in a file there. Every process it leaves behind when it ends is
// counted: the test process adopts orphans of its descendants (a child subreaper); processes the
// test process had before are not the program's.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ProgramProcess {
 public:
  ProgramProcess(const std::string& program, std::vector<std::string> arguments,
                 const std::string& folder, const std::string& output) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    before_ = Children();
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      std::FILE* out = std::fopen(output.c_str(), "w");
      if (out != nullptr) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
      }
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  // A program still running is killed.
  ~ProgramProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ReapLeftovers();
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Waits (a bounded time) for the program to end; answers whether it ended by itself.
  bool WaitForExit(std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!exited_ && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = status;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exited_;
  }
  // The exit code once it ended by itself; -1 when it was killed or runs still.
  int ExitCode() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

  // The processes left over: children of the test process (the program's orphans come to it)
  // that it did not have before the program started.
  std::vector<pid_t> Leftovers() const {
    std::vector<pid_t> left = Children();
    std::erase_if(left, [&](pid_t pid) {
      return pid == pid_ || std::find(before_.begin(), before_.end(), pid) != before_.end();
    });
    return left;
  }

  // The test process's children now.
  static std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return children;
    while (dirent* entry = ::readdir(proc)) {
      pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
      std::string text((std::istreambuf_iterator<char>(stat)), {});
      std::size_t close = text.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int parent = 0;
      if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
          parent == ::getpid()) {
        children.push_back(pid);
      }
    }
    ::closedir(proc);
    return children;
  }

 private:
  void ReapLeftovers() const {
    for (pid_t pid : Leftovers()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  pid_t pid_ = -1;
  std::vector<pid_t> before_;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace testing_support
