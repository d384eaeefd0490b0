// The watch over connections without the token, on a clock of its own: which sockets it ends
// for the limit and for the deadline, and which it leaves alone.
#include "bridge/connection_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace fernbook {
namespace {

using bridge::ConnectionWatch;
using namespace std::chrono_literals;

// Connections are named by their socket number; the watch's closer records what it ends.
class Watch {
 public:
  Watch() : watch_([this](int fd) { ended.push_back(fd); }) {}

  void open(int fd, std::chrono::milliseconds at) { watch_.opened(key(fd), fd, start_ + at); }
  void trust(int fd) { watch_.trusted(key(fd)); }
  void end(int fd, std::chrono::milliseconds at) { watch_.requestEnded(key(fd), start_ + at); }
  void close(int fd) { watch_.closed(key(fd)); }
  void tick(std::chrono::milliseconds at) { watch_.tick(start_ + at); }
  size_t untrusted() { return watch_.untrustedCount(); }

  std::vector<int> ended;

 private:
  static const void* key(int fd) {
    return reinterpret_cast<const void*>(static_cast<intptr_t>(fd));
  }

  ConnectionWatch watch_;
  ConnectionWatch::Clock::time_point start_ = ConnectionWatch::Clock::now();
};

constexpr auto kGrace = ConnectionWatch::kGrace;

TEST(ConnectionWatch, PastTheLimitTheConnectionThatWaitedLongestIsEnded) {
  Watch w;
  for (int fd = 10; fd < 18; ++fd) {
    w.open(fd, (fd - 10) * 100ms);
  }
  EXPECT_EQ(w.untrusted(), ConnectionWatch::kMaxUntrusted);
  w.open(30, 1s);
  w.open(31, 1s);
  EXPECT_EQ(w.ended, (std::vector<int>{10, 11}));
  EXPECT_EQ(w.untrusted(), ConnectionWatch::kMaxUntrusted);
  // An ended connection is not ended again when the server notices it later.
  w.close(10);
  w.tick(60s);
  EXPECT_EQ(std::count(w.ended.begin(), w.ended.end(), 10), 1);
}

TEST(ConnectionWatch, ANewConnectionIsNeverEndedToMakeRoomInItsFirstMoment) {
  Watch w;
  // A flood: twenty at once, none of which has had the time to send its head.
  for (int fd = 10; fd < 30; ++fd) {
    w.open(fd, 0ms);
  }
  w.tick(kGrace - 1ms);
  EXPECT_TRUE(w.ended.empty());
  // Past their moment they are ended down to the limit, the longest waiting first.
  w.tick(kGrace);
  EXPECT_EQ(w.ended, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(w.untrusted(), ConnectionWatch::kMaxUntrusted);
  // A page's connection that comes then makes room, and shows the token at once.
  w.open(3, kGrace + 1ms);
  w.trust(3);
  EXPECT_EQ(w.ended.back(), 22);
  EXPECT_EQ(w.untrusted(), ConnectionWatch::kMaxUntrusted - 1);
}

TEST(ConnectionWatch, AConnectionWithTheTokenNeitherCountsNorEndsUntilItsRequestEnds) {
  Watch w;
  w.open(3, 0ms);
  w.trust(3);
  for (int fd = 10; fd < 18; ++fd) {
    w.open(fd, 1ms);
  }
  w.tick(30s);  // a long call: its connection stays
  EXPECT_EQ(w.ended, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
  for (int fd = 10; fd < 18; ++fd) {
    w.close(fd);
  }
  for (int fd = 20; fd < 28; ++fd) {
    w.open(fd, 31s);
  }
  w.ended.clear();
  // Its request answered, the kept-alive connection waits for a head again: the newest, so an
  // older one makes room, and its own deadline starts now.
  w.end(3, 32s);
  EXPECT_EQ(w.ended, std::vector<int>{20});
  w.tick(41s);
  EXPECT_EQ(w.ended, (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
  w.tick(42s);
  EXPECT_EQ(w.ended.back(), 3);
}

TEST(ConnectionWatch, AHeadMustArriveWithinTheDeadlineFromWhenItsWaitBegan) {
  const auto deadline =
      std::chrono::duration_cast<std::chrono::milliseconds>(ConnectionWatch::kHeadDeadline);
  Watch w;
  w.open(5, 0ms);
  w.open(6, 2s);
  w.tick(deadline - 1ms);
  EXPECT_TRUE(w.ended.empty());
  w.tick(deadline);
  EXPECT_EQ(w.ended, std::vector<int>{5});
  // A connection that is kept alive after a tokenless request waits anew from its end.
  w.end(6, deadline);
  w.tick(deadline + 2s);
  EXPECT_EQ(w.ended, std::vector<int>{5});
  w.tick(2 * deadline);
  EXPECT_EQ(w.ended, (std::vector<int>{5, 6}));
}

}  // namespace
}  // namespace fernbook
