#include "httpclient/client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "text/quote.h"

namespace fernbook::httpclient {
namespace {

using apperror::Kind;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
  void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};

// What the write callback collects.
struct Sink {
  std::string body;
  size_t limit = 0;
  bool truncated = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->body.size() + n > sink->limit) {
    // Keep what fits and stop the transfer: an answer this large is never used.
    sink->body.append(data, sink->limit - sink->body.size());
    sink->truncated = true;
    return CURL_WRITEFUNC_ERROR;
  }
  sink->body.append(data, n);
  return n;
}

int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

Kind kindOf(CURLcode code) {
  return code == CURLE_OPERATION_TIMEDOUT ? Kind::Timeout : Kind::Network;
}

// The easy handle attached to a multi handle for the length of one request, so that a stop
// request can wake the wait at once instead of at curl's next progress call.
class Transfer {
 public:
  Transfer(CURL* easy, CURLM* multi) : easy_(easy), multi_(multi) {
    curl_multi_add_handle(multi_, easy_);
  }
  ~Transfer() { curl_multi_remove_handle(multi_, easy_); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Runs the transfer to its end; returns its code, or nothing when `stop` ended it.
  std::optional<CURLcode> run(const std::stop_token& stop) {
    std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_); });
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        return CURLE_FAILED_INIT;
      }
      if (stop.stop_requested()) {
        return std::nullopt;
      }
      if (running == 0) {
        return finishedCode();
      }
      if (curl_multi_poll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        return CURLE_FAILED_INIT;
      }
    }
  }

 private:
  CURLcode finishedCode() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_) {
        return msg->data.result;
      }
    }
    return CURLE_FAILED_INIT;
  }

  CURL* easy_;
  CURLM* multi_;
};

}  // namespace

Result<Response> Client::get(const std::string& url, std::stop_token stop) const {
  const std::string what = "Get " + text::quote(url);
  if (stop.stop_requested()) {
    return Error(what + ": context canceled", Kind::Canceled);
  }
  initCurlOnce();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    return Error(what + ": cannot start the HTTP client");
  }
  Sink sink{{}, maxBody_, false};
  char message[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Only web addresses: a misconfigured base URL must not reach files or other protocols. A
  // redirect is followed only to https, so an answer can never lead off an encrypted address.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, checkStop);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &stop);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);

  std::optional<CURLcode> code;
  {
    Transfer transfer(h, multi.get());
    code = transfer.run(stop);
  }
  Response response;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  std::optional<Error> failure;
  if (!code || *code == CURLE_ABORTED_BY_CALLBACK) {
    failure = Error(what + ": context canceled", Kind::Canceled);
  } else if (*code != CURLE_OK && !(sink.truncated && *code == CURLE_WRITE_ERROR)) {
    failure = Error(what + ": " + (message[0] != '\0' ? message : curl_easy_strerror(*code)),
                    kindOf(*code));
  }
  if (failure) {
    // A redirect that could not be followed is no answer; any other status is one whose body
    // failed to arrive.
    const bool redirect = response.status >= 300 && response.status <= 399;
    if (response.status == 0 || redirect) {
      return *failure;
    }
    response.readError = failure->withHttpStatus(response.status);
  }
  response.body = std::move(sink.body);
  response.truncated = sink.truncated;
  return response;
}

}  // namespace fernbook::httpclient
