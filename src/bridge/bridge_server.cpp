#include "bridge/bridge_server.h"

#include <microhttpd.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bridge/connection_watch.h"
#include "bridge/listening_socket.h"
#include "bridge/worker_pool.h"
#include "logging/logger.h"

namespace fernbook::bridge {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kEventHeartbeat = std::chrono::seconds(15);
constexpr auto kTick = std::chrono::milliseconds(250);
// Each connection's own memory holds its request head (at most kMaxHeadBytes, refused past it)
// and the library's record of each line; a head that does not fit is refused by the library.
constexpr size_t kConnectionMemory = BridgeRoutes::kMaxHeadBytes + 16 * 1024;
// A connection that sends or reads nothing for this long is closed.
constexpr unsigned kIdleSeconds = 10;
constexpr unsigned kMaxConnections = 256;
constexpr size_t kStreamBlock = 4096;
// How long stopping waits for the answers of calls that ended to be sent; a client that does not
// read its answer cannot hold the shutdown longer than this.
constexpr auto kAnswerFlush = std::chrono::seconds(2);

// One request from its request line to its end.
struct Exchange {
  // The request target as it arrived, up to its first NUL byte: one inside it would otherwise
  // pass unseen, since the library hands on the target as a C string.
  const char* rawTarget = nullptr;
  size_t rawTargetLength = 0;
  bool admitted = false;
  bool working = false;  // on a worker, the connection suspended meanwhile
  TrustedRoute route;
  std::string body;
  std::optional<HttpReply> reply;  // the worker's answer
};

// An event stream: it waits for events with its connection suspended, on no thread, and is
// resumed when one arrives, when it is time for a keep-alive comment, or when the hub closes.
struct EventStream {
  MHD_Connection* connection = nullptr;
  std::shared_ptr<EventHub::Subscription> subscription;
  EventHub* hub = nullptr;
  std::mutex mu;
  std::string pending;
  size_t sent = 0;
  bool suspended = false;
  bool pingDue = false;
  bool ending = false;  // the server stops: end the stream whatever the hub holds
  bool finished = false;

  void wake(bool ping, bool end = false) {
    MHD_Connection* resume = nullptr;
    {
      std::lock_guard lock(mu);
      if (finished) {
        return;
      }
      pingDue = pingDue || ping;
      ending = ending || end;
      if (suspended) {
        suspended = false;
        resume = connection;
      }
    }
    // Suspended, the connection cannot end meanwhile.
    if (resume != nullptr) {
      MHD_resume_connection(resume);
    }
  }
};

ssize_t readStream(void* cls, uint64_t, char* buffer, size_t max) {
  EventStream& stream = **static_cast<std::shared_ptr<EventStream>*>(cls);
  std::lock_guard lock(stream.mu);
  if (stream.ending) {
    return MHD_CONTENT_READER_END_OF_STREAM;
  }
  if (stream.sent == stream.pending.size()) {
    stream.pending.clear();
    stream.sent = 0;
    bool closed = false;
    Event event;
    for (bool more = true; more;) {
      switch (stream.subscription->poll(event)) {
        case EventHub::Subscription::Wait::Event:
          stream.pending += "event: " + event.name + "\ndata: " + event.data + "\n\n";
          break;
        case EventHub::Subscription::Wait::Closed:
          closed = true;
          more = false;
          break;
        case EventHub::Subscription::Wait::Idle:
          more = false;
          break;
      }
    }
    if (stream.pending.empty()) {
      if (closed) {
        return MHD_CONTENT_READER_END_OF_STREAM;
      }
      if (!stream.pingDue) {
        // Under the lock, so that a wake-up cannot come between this and the resume it must see.
        stream.suspended = true;
        MHD_suspend_connection(stream.connection);
        return 0;
      }
      // A comment line keeps the stream alive and notices a closed page.
      stream.pending = ": ping\n\n";
    }
    stream.pingDue = false;
  }
  const size_t n = std::min(max, stream.pending.size() - stream.sent);
  std::memcpy(buffer, stream.pending.data() + stream.sent, n);
  stream.sent += n;
  return static_cast<ssize_t>(n);
}

void endStream(void* cls) {
  auto* holder = static_cast<std::shared_ptr<EventStream>*>(cls);
  EventStream& stream = **holder;
  {
    std::lock_guard lock(stream.mu);
    stream.finished = true;
  }
  stream.subscription->onReady({});
  stream.hub->unsubscribe(stream.subscription);
  delete holder;
}

// Percent-decoding in place, except that "%00" stays as it is: the library hands on the path
// as a C string, which a decoded NUL would cut short ("/index.html%00.png" would then name
// the page).
int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

size_t unescapeKeepingNul(void*, MHD_Connection*, char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    const int high = in[0] == '%' ? hexValue(in[1]) : -1;
    const int low = high >= 0 ? hexValue(in[2]) : -1;
    if (low >= 0 && (high != 0 || low != 0)) {
      *out++ = static_cast<char>(high * 16 + low);
      in += 2;
    } else {
      *out++ = *in;
    }
  }
  *out = '\0';
  return static_cast<size_t>(out - text);
}

MHD_Result collectField(void* cls, MHD_ValueKind, const char* key, size_t keySize,
                        const char* value, size_t valueSize) {
  static_cast<HttpFields*>(cls)->emplace_back(
      std::string(key, keySize), value != nullptr ? std::string(value, valueSize) : std::string());
  return MHD_YES;
}

MHD_Result queueReply(MHD_Connection* connection, const HttpReply& reply) {
  MHD_Response* response =
      reply.fixedBody
          ? MHD_create_response_from_buffer(reply.fixedBody->size(),
                                            const_cast<char*>(reply.fixedBody->data()),
                                            MHD_RESPMEM_PERSISTENT)
          : MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                            MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) {
    return MHD_NO;
  }
  if (!reply.contentType.empty()) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
  }
  for (const auto& [name, value] : reply.headers) {
    MHD_add_response_header(response, name.c_str(), value.c_str());
  }
  if (reply.close) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  }
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
  MHD_destroy_response(response);
  return queued;
}

}  // namespace

struct BridgeServer::Impl {
  explicit Impl(BridgeOptions options)
      : routes(std::move(options)),
        watch([](int fd) { ::shutdown(fd, SHUT_RDWR); }),
        workers(kWorkerThreads) {}

  BridgeRoutes routes;
  ConnectionWatch watch;
  WorkerPool workers;
  ListeningSocket listener;
  int port = 0;
  MHD_Daemon* daemon = nullptr;
  bool released = false;
  std::atomic<bool> refusing{false};

  std::mutex streamsMu;
  std::vector<std::weak_ptr<EventStream>> streams;

  // Calls taken on by a worker whose answer the library has not finished sending: stopping waits
  // for them, or a call that quits the program (a data-folder move) would lose its answer.
  std::mutex answersMu;
  std::condition_variable answersCv;
  int unsentAnswers = 0;

  std::mutex tickMu;
  std::condition_variable tickCv;
  bool tickStop = false;
  std::thread ticker;

  // The library's callbacks, with `cls` this object.
  static void* onRequestLine(void* cls, const char* target, MHD_Connection*);
  static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url,
                              const char* method, const char* version, const char* upload,
                              size_t* uploadSize, void** requestCls);
  static void onRequestEnded(void* cls, MHD_Connection* connection, void** requestCls,
                             MHD_RequestTerminationCode);
  static void onConnection(void* cls, MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode code);

  MHD_Result admit(MHD_Connection* connection, Exchange& exchange, const char* url,
                   const char* method, const char* version);
  MHD_Result work(MHD_Connection* connection, Exchange& exchange);
  MHD_Result startStream(MHD_Connection* connection);
  std::vector<std::shared_ptr<EventStream>> liveStreams();
  void answerSent();
  void waitForUnsentAnswers();
  void tick();
};

void* BridgeServer::Impl::onRequestLine(void*, const char* target, MHD_Connection*) {
  auto* exchange = new Exchange;
  exchange->rawTarget = target;
  exchange->rawTargetLength = std::strlen(target);
  return exchange;
}

MHD_Result BridgeServer::Impl::onRequest(void* cls, MHD_Connection* connection, const char* url,
                                         const char* method, const char* version,
                                         const char* upload, size_t* uploadSize,
                                         void** requestCls) {
  Impl& self = *static_cast<Impl*>(cls);
  auto* exchange = static_cast<Exchange*>(*requestCls);
  if (exchange == nullptr) {
    exchange = new Exchange;
    *requestCls = exchange;
  }
  if (!exchange->admitted) {
    exchange->admitted = true;
    return self.admit(connection, *exchange, url, method, version);
  }
  if (*uploadSize > 0) {
    // A streamed body past the limit: the library cannot answer in the middle of a body, so
    // the connection ends.
    if (exchange->body.size() + *uploadSize > BridgeRoutes::kMaxBody) {
      return MHD_NO;
    }
    exchange->body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  if (exchange->reply) {
    return queueReply(connection, *exchange->reply);
  }
  if (exchange->working) {
    return MHD_YES;
  }
  return self.work(connection, *exchange);
}

MHD_Result BridgeServer::Impl::admit(MHD_Connection* connection, Exchange& exchange,
                                     const char* url, const char* method, const char* version) {
  RequestHead head;
  head.method = method;
  head.path = url;
  // The target ends where the library put the NUL before the version; ending sooner, it held
  // one of its own.
  head.targetHasNul = exchange.rawTarget != nullptr && version != nullptr && *version != '\0' &&
                      exchange.rawTarget + exchange.rawTargetLength + 1 != version;
  MHD_get_connection_values_n(connection, MHD_HEADER_KIND, collectField, &head.headers);
  MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, collectField, &head.query);
  if (const auto* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE)) {
    head.headBytes = info->header_size;
  }
  Admission admission = routes.admit(head, refusing);
  if (admission.trusted) {
    watch.trusted(connection);
  }
  switch (admission.kind) {
    case Admission::Kind::ReadBody:
      exchange.route = std::move(admission.route);
      return MHD_YES;
    case Admission::Kind::EventStream:
      return startStream(connection);
    case Admission::Kind::Answer:
      break;
  }
  return queueReply(connection, admission.reply);
}

MHD_Result BridgeServer::Impl::work(MHD_Connection* connection, Exchange& exchange) {
  if (refusing) {
    return queueReply(connection, closingReply());
  }
  exchange.working = true;
  {
    std::lock_guard lock(answersMu);
    ++unsentAnswers;
  }
  // Suspended before the job is queued: the worker resumes it, and must find it suspended.
  MHD_suspend_connection(connection);
  const bool queued = workers.submit([this, connection, &exchange] {
    exchange.reply = refusing ? closingReply() : routes.handle(exchange.route, exchange.body);
    MHD_resume_connection(connection);
  });
  if (!queued) {
    exchange.reply = closingReply();
    MHD_resume_connection(connection);
  }
  return MHD_YES;
}

MHD_Result BridgeServer::Impl::startStream(MHD_Connection* connection) {
  auto stream = std::make_shared<EventStream>();
  stream->connection = connection;
  stream->hub = routes.options().hub;
  stream->subscription = stream->hub->subscribe();
  stream->subscription->onReady([weak = std::weak_ptr<EventStream>(stream)] {
    if (auto alive = weak.lock()) {
      alive->wake(false);
    }
  });
  {
    std::lock_guard lock(streamsMu);
    std::erase_if(streams, [](const auto& s) { return s.expired(); });
    streams.push_back(stream);
  }
  auto* holder = new std::shared_ptr<EventStream>(stream);
  MHD_Response* response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kStreamBlock,
                                                             readStream, holder, endStream);
  if (response == nullptr) {
    endStream(holder);
    return MHD_NO;
  }
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/event-stream");
  MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
  const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
  MHD_destroy_response(response);
  return queued;
}

void BridgeServer::Impl::onRequestEnded(void* cls, MHD_Connection* connection, void** requestCls,
                                        MHD_RequestTerminationCode) {
  auto* exchange = static_cast<Exchange*>(*requestCls);
  if (exchange != nullptr && exchange->working) {
    static_cast<Impl*>(cls)->answerSent();
  }
  delete exchange;
  *requestCls = nullptr;
  static_cast<Impl*>(cls)->watch.requestEnded(connection, Clock::now());
}

void BridgeServer::Impl::onConnection(void* cls, MHD_Connection* connection, void**,
                                      MHD_ConnectionNotificationCode code) {
  Impl& self = *static_cast<Impl*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    self.watch.opened(connection, info != nullptr ? info->connect_fd : -1, Clock::now());
  } else {
    self.watch.closed(connection);
  }
}

void BridgeServer::Impl::answerSent() {
  {
    std::lock_guard lock(answersMu);
    --unsentAnswers;
  }
  answersCv.notify_all();
}

void BridgeServer::Impl::waitForUnsentAnswers() {
  std::unique_lock lock(answersMu);
  answersCv.wait_for(lock, kAnswerFlush, [this] { return unsentAnswers == 0; });
}

void BridgeServer::Impl::tick() {
  auto nextPing = Clock::now() + kEventHeartbeat;
  std::unique_lock lock(tickMu);
  while (!tickCv.wait_for(lock, kTick, [this] { return tickStop; })) {
    const auto now = Clock::now();
    watch.tick(now);
    if (now < nextPing) {
      continue;
    }
    nextPing = now + kEventHeartbeat;
    for (const auto& stream : liveStreams()) {
      stream->wake(true);
    }
  }
}

std::vector<std::shared_ptr<EventStream>> BridgeServer::Impl::liveStreams() {
  std::vector<std::shared_ptr<EventStream>> alive;
  std::lock_guard lock(streamsMu);
  for (const auto& weak : streams) {
    if (auto stream = weak.lock()) {
      alive.push_back(std::move(stream));
    }
  }
  return alive;
}

BridgeServer::BridgeServer(BridgeOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

BridgeServer::~BridgeServer() {
  stop();
}

Result<int> BridgeServer::start(int port, int inherited) {
  Impl& self = *impl_;
  Result<ListeningSocket> socket = Error("no listening socket");
  if (inherited >= 0) {
    socket = ListeningSocket::adopt(inherited);
    if (!socket) {
      logging::line("bridge: " + socket.error().text() + "; listening anew");
    }
  }
  if (!socket) {
    socket = ListeningSocket::onLoopback(port);
  }
  if (!socket) {
    return socket.error();
  }
  self.listener = std::move(*socket);
  self.port = self.listener.port();
  self.routes.setPort(self.port);
  self.daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
      &Impl::onRequest, &self, MHD_OPTION_LISTEN_SOCKET,
      static_cast<MHD_socket>(self.listener.fd()), MHD_OPTION_CONNECTION_LIMIT, kMaxConnections,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory, MHD_OPTION_CONNECTION_TIMEOUT,
      kIdleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Impl::onRequestLine, &self,
      MHD_OPTION_UNESCAPE_CALLBACK, &unescapeKeepingNul, nullptr, MHD_OPTION_NOTIFY_COMPLETED,
      &Impl::onRequestEnded, &self, MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, &self,
      MHD_OPTION_END);
  if (self.daemon == nullptr) {
    return Error("serve on 127.0.0.1:" + std::to_string(self.listener.port()) +
                     ": the HTTP server did not start",
                 apperror::Kind::Network);
  }
  self.ticker = std::thread([&self] { self.tick(); });
  return self.listener.port();
}

Result<int> BridgeServer::releaseListener() {
  Impl& self = *impl_;
  if (self.daemon == nullptr || self.released) {
    return Error("hand over the listening socket: the bridge is not listening");
  }
  if (MHD_quiesce_daemon(self.daemon) == MHD_INVALID_SOCKET) {
    return Error("hand over the listening socket: the bridge cannot stop accepting");
  }
  self.released = true;
  return self.listener.fd();
}

void BridgeServer::refuseRequests() {
  impl_->refusing = true;
}

void BridgeServer::stop() {
  Impl& self = *impl_;
  // Every call under way ends and resumes its connection: the library must not be stopped
  // while one is suspended.
  self.workers.stop();
  self.waitForUnsentAnswers();
  if (self.ticker.joinable()) {
    {
      std::lock_guard lock(self.tickMu);
      self.tickStop = true;
    }
    self.tickCv.notify_all();
    self.ticker.join();
  }
  if (self.daemon != nullptr) {
    // Nor while a stream waits suspended; the hub's closing has normally ended them already.
    for (const auto& stream : self.liveStreams()) {
      stream->wake(false, true);
    }
    MHD_stop_daemon(self.daemon);
    self.daemon = nullptr;
    // The library closes the listening socket it still accepts on; one handed over is ours.
    if (!self.released) {
      self.listener.forget();
    }
  }
  self.listener = ListeningSocket();
}

int BridgeServer::port() const {
  return impl_->port;
}

}  // namespace fernbook::bridge
