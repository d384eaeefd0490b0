// The backend under what a hostile local program can do without the token, measured on the
// release build: for each attack, the program's resident memory before and at its peak while
// the attack runs, and the time of a normal call (a new connection, as a page's call may take)
// made every 50 ms meanwhile. Targets: memory grows by less than 30 MB, and every normal call
// answers within 200 ms.
// Usage: bridge_abuse_bench BINARY [SECONDS_PER_ATTACK]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/hostile_client.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using fernbook::testing::HostileConnection;
using fernbook::testing::requestHead;
using Clock = std::chrono::steady_clock;

constexpr const char* kToken = "abuse-bench-token";
constexpr double kMemoryTargetMb = 30;
constexpr double kCallTargetMs = 200;
constexpr size_t kMiB = 1024 * 1024;

double residentMb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024;
    }
  }
  return 0;
}

struct Attack {
  const char* name;
  int attackers;  // threads, each running `run` until told to stop
  std::function<void(int port, const std::atomic<bool>& stop)> run;
};

// Opens a connection, sends the head and offers the body until the server stops taking it.
void refusedBody(int port, const std::string& head, const std::string& piece, size_t total,
                 const std::atomic<bool>& stop) {
  while (!stop) {
    HostileConnection connection(port, 2s);
    if (!connection.send(head)) {
      continue;
    }
    connection.sendRepeated(piece, total, &stop);
    connection.replyStatus();
  }
}

std::vector<Attack> attacks() {
  static const std::string chunk = "4000\r\n" + std::string(16384, 'a') + "\r\n";
  static const std::string plain(256 * 1024, 'a');
  static const std::string headerLine = fernbook::testing::headerLines(1, 4096);
  return {
      {"a 300 MiB streamed body to / (4 at once)", 4,
       [](int port, const std::atomic<bool>& stop) {
         refusedBody(port, requestHead("POST", "/", port, "Transfer-Encoding: chunked\r\n"), chunk,
                     300 * kMiB, stop);
       }},
      {"a 300 MiB body to a call without the token (4 at once)", 4,
       [](int port, const std::atomic<bool>& stop) {
         refusedBody(port,
                     requestHead("POST", "/api/call/App/GetAppVersion", port,
                                 "Content-Length: " + std::to_string(300 * kMiB) + "\r\n"),
                     plain, 300 * kMiB, stop);
       }},
      {"50,000 header lines of 4 KB (4 at once)", 4,
       [](int port, const std::atomic<bool>& stop) {
         refusedBody(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n",
                     headerLine, 50000 * headerLine.size(), stop);
       }},
      {"16 connections dripping a header line every 3 s", 16,
       [](int port, const std::atomic<bool>& stop) {
         while (!stop) {
           HostileConnection connection(port, 2s);
           bool open = connection.send("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                       "\r\n");
           while (open && !stop) {
             for (int i = 0; i < 30 && !stop; ++i) {
               std::this_thread::sleep_for(100ms);
             }
             open = connection.send("X-Drip: 1\r\n");
           }
         }
       }},
      {"200 connections opened and left without a head (re-opened when closed)", 200,
       [](int port, const std::atomic<bool>& stop) {
         while (!stop) {
           HostileConnection connection(port, 1s);
           while (!stop && !connection.closedWithin(200ms)) {
           }
         }
       }},
      {"64 event streams kept open", 64,
       [](int port, const std::atomic<bool>& stop) {
         HostileConnection stream(port);
         stream.send(requestHead("GET", std::string("/api/events?token=") + kToken, port));
         stream.replyStatus();
         while (!stop) {
           std::this_thread::sleep_for(50ms);
         }
       }},
  };
}

struct Measured {
  double before = 0;
  double peak = 0;
  double slowestMs = 0;
  double medianMs = 0;
  int calls = 0;
  int failed = 0;
};

Measured measure(int pid, int port, const Attack& attack, std::chrono::seconds length) {
  Measured m;
  m.before = residentMb(pid);
  m.peak = m.before;
  std::atomic<bool> stop{false};
  std::vector<std::thread> attackers;
  for (int i = 0; i < attack.attackers; ++i) {
    attackers.emplace_back([&] { attack.run(port, stop); });
  }
  std::vector<double> times;
  const auto until = Clock::now() + length;
  while (Clock::now() < until) {
    const auto started = Clock::now();
    const int status = fernbook::testing::normalCall(port, kToken, 5s);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    m.failed += status == 200 ? 0 : 1;
    m.peak = std::max(m.peak, residentMb(pid));
    std::this_thread::sleep_for(50ms);
  }
  stop = true;
  for (auto& thread : attackers) {
    thread.join();
  }
  std::sort(times.begin(), times.end());
  m.calls = static_cast<int>(times.size());
  m.slowestMs = times.empty() ? 0 : times.back();
  m.medianMs = times.empty() ? 0 : times[times.size() / 2];
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bridge_abuse_bench BINARY [SECONDS_PER_ATTACK]\n");
    return 2;
  }
  const std::chrono::seconds length(argc > 2 ? std::stoi(argv[2]) : 15);
  std::signal(SIGPIPE, SIG_IGN);
  fernbook::testing::TempDir home;
  fernbook::testing::ChildProcess program({argv[1], "--serve"},
                                          {{"HOME", home.path().string()},
                                           {"XDG_CONFIG_HOME", std::nullopt},
                                           {"XDG_STATE_HOME", std::nullopt},
                                           {"FERNBOOK_PROFILE", std::nullopt},
                                           {"FERNBOOK_DB", std::nullopt},
                                           {"FERNBOOK_API", "http://127.0.0.1:9"},
                                           {"FERNBOOK_TOKEN", kToken},
                                           {"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt}},
                                          home.path().string());
  const auto line = program.waitForOutputLine("Fernbook is running at", 30s);
  std::smatch m;
  if (!line || !std::regex_search(*line, m, std::regex(R"(127\.0\.0\.1:(\d+)/)"))) {
    std::fprintf(stderr, "the program did not start: %s\n", program.err().c_str());
    return 1;
  }
  const int port = std::stoi(m[1]);
  std::this_thread::sleep_for(2s);  // past the start-up snapshot and the first rate request

  bool met = true;
  std::printf("%-72s %9s %9s %8s %9s %9s %6s\n", "attack", "RSS (MB)", "peak", "growth", "call med",
              "call max", "failed");
  for (const auto& attack : attacks()) {
    const Measured r = measure(program.pid(), port, attack, length);
    const double growth = r.peak - r.before;
    const bool ok = growth < kMemoryTargetMb && r.slowestMs < kCallTargetMs && r.failed == 0;
    met = met && ok;
    std::printf("%-72s %9.1f %9.1f %8.1f %7.1fms %7.1fms %3d/%-3d %s\n", attack.name, r.before,
                r.peak, growth, r.medianMs, r.slowestMs, r.failed, r.calls, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    std::this_thread::sleep_for(1s);
  }
  std::printf("targets: growth under %.0f MB, every call under %.0f ms: %s\n", kMemoryTargetMb,
              kCallTargetMs, met ? "met" : "MISSED");
  program.signal(SIGTERM);
  const int status = program.wait(30s);
  if (status != 0) {
    std::fprintf(stderr, "the program ended with %d: %s\n", status, program.err().c_str());
    return 1;
  }
  return met ? 0 : 1;
}
