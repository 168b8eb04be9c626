// ProcessPool: fork, a pipe per child, and a poll loop that reads every pipe to its end
// before the child is reaped, so no child blocks on a full pipe.
#include "app/ProcessPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Forks one child per task, lets it write its text into a pipe, and gathers the texts in the
// parent. A Child stays in `running` from its fork until its pipe reads as ended, and for that
// time the parent owns its pid and the read end. The loop tops up the children, polls all their
// pipes, then reads from them or reaps them. The first failure kills and reaps the rest through
// StopAll. Results are stored by task number, so the order in which children end does not matter.
struct Child {
  int task = -1;
  pid_t pid = -1;
  int fd = -1;
  std::string text;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs only in the child and never returns to the loop. Status 3 means the text could not be
// written, 4 that the task threw; the parent shows either through HowItEnded.
[[noreturn]] void RunChild(int task, int fd, const std::function<std::string(int)>& work) {
  int code = 0;
  try {
    if (!WriteAll(fd, work(task))) code = 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "overheat: %s\n", e.what());
    code = 4;
  } catch (...) {
    code = 4;
  }
  ::close(fd);
  std::fflush(stderr);
  // No exit handlers: they belong to the parent, which still runs them once.
  ::_exit(code);
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return std::string("was stopped by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                  strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  return "ended";
}

void StopAll(std::vector<Child>& running) {
  for (Child& c : running) {
    ::kill(c.pid, SIGKILL);
    ::close(c.fd);
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running.clear();
}

}  // namespace

bool RunForked(int count, int jobs, const std::function<std::string(int)>& task, std::vector<std::string>& results,
               std::string* error, int* failedTask, const std::function<void(int)>& progress) {
  results.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());
  std::vector<Child> running;
  int next = 0, finished = 0;
  // Stays -1 when a pipe, fork or poll fails, since no single task is to blame then.
  if (failedTask) *failedTask = -1;
  auto fail = [&](const std::string& message) {
    StopAll(running);
    if (error) *error = message;
    return false;
  };
  while (finished < count) {
    while (next < count && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      int fds[2];
      if (::pipe(fds) != 0) return fail(std::string("cannot make a pipe: ") + std::strerror(errno));
      // Buffered output would be written once by the parent and again by every child.
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return fail(std::string("cannot start a process: ") + std::strerror(errno));
      }
      if (pid == 0) {
        ::close(fds[0]);
        for (const Child& c : running) ::close(c.fd);
        RunChild(next, fds[1], task);
      }
      ::close(fds[1]);
      // The parent's copy of the write end is closed by now; while it was open, read would never
      // report the end and the child would never be reaped.
      running.push_back({next, pid, fds[0], {}});
      ++next;
    }

    std::vector<pollfd> polls;
    for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
    // Without `progress` the wait has no limit, so the zero case below, which calls `progress`
    // unchecked, is not reached.
    const int ready = ::poll(polls.data(), polls.size(), progress ? 250 : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot wait for the processes: ") + std::strerror(errno));
    }
    if (ready == 0) {
      progress(finished);
      continue;
    }
    // Goes backwards because erasing entry i shifts only the later ones: polls[k] and running[k]
    // still match for every k below i.
    for (std::size_t i = polls.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[i];
      char buffer[1 << 16];
      const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        c.text.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // The end of the child's text: reap it and judge how it ended.
      ::close(c.fd);
      int status = 0;
      while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
      }
      Child ended = std::move(c);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      // Text alone is no proof of success: a child killed halfway may have sent part of it.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ended.text.empty()) {
        if (failedTask) *failedTask = ended.task;
        return fail(HowItEnded(status));
      }
      results[static_cast<std::size_t>(ended.task)] = std::move(ended.text);
      ++finished;
      if (progress) progress(finished);
    }
  }
  return true;
}
