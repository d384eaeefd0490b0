// Which copy of an embedded file the bridge sends for a request's Accept-Encoding, and how it
// marks the answer for the browser's cache.
#include "bridge/web_assets.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "bridge/accept_encoding.h"
#include "support/bridge_fixture.h"

namespace fernbook {
namespace {

// Weights are whole thousandths: "q=0.25" reads 250, and a coding listed without a weight reads
// 1000. Letter case and spaces around the separators do not matter, and "x-gzip" counts as gzip. A
// "*" fills in only what the header does not name, so "*;q=0.3, br" gives gzip 300 and leaves
// brotli at 1000.
TEST(AcceptEncoding, WeighsEachCodingAsTheHeaderSays) {
  struct Case {
    const char* header;
    int brotli;
    int gzip;
    // Stays at -1 unless the header names identity itself; even "*" does not change it, whereas an
    // unnamed brotli or gzip falls to 0.
    int identity;
  };
  const Case cases[] = {
      {"", 0, 0, -1},
      {"gzip, deflate, br", 1000, 1000, -1},
      {"gzip, deflate, br, zstd", 1000, 1000, -1},
      {"BR;Q=0.5 , GZip", 500, 1000, -1},
      {"br ; q=0.25, gzip;q=0.125", 250, 125, -1},
      {"br;q=0, gzip;q=0.000", 0, 0, -1},
      {"x-gzip", 0, 1000, -1},
      {"*", 1000, 1000, -1},
      {"*;q=0.3, br", 1000, 300, -1},
      {"br, *;q=0", 1000, 0, -1},
      {"identity;q=1, br;q=0.9", 900, 0, 1000},
      {"identity", 0, 0, 1000},
      // Weights outside the grammar refuse the coding rather than guess.
      {"br;q=2", 0, 0, -1},
      {"br;q=0.0001", 0, 0, -1},
      {"br;q=", 0, 0, -1},
      {"br;q=1.5", 0, 0, -1},
      {"br;level=1;q=0.7", 700, 0, -1},
      {"brotli, gzipped", 0, 0, -1},
  };
  for (const auto& c : cases) {
    const auto accepted = bridge::acceptedEncodings(c.header);
    // The quotes in the message keep the empty header visible when its case fails.
    EXPECT_EQ(accepted.brotli, c.brotli) << '"' << c.header << '"';
    EXPECT_EQ(accepted.gzip, c.gzip) << '"' << c.header << '"';
    EXPECT_EQ(accepted.identity, c.identity) << '"' << c.header << '"';
  }
}

// The highest weight wins among the copies that exist, and brotli wins a tie: "gzip, deflate, br"
// weighs both at 1000 and gets brotli.
TEST(WebAssets, SendsTheCopyTheRequestPrefers) {
  // Each entry holds the name, the plain bytes, the brotli copy and the gzip copy; an empty string
  // means there is no such copy. Names have no leading slash, while the paths asked for do.
  const embed::EmbeddedWebFile files[] = {
      {"index.html", "<html>", "", ""},
      {"assets/app-1a2b.js", "plain script", "brotli script", "gzip script"},
      {"assets/only-gzip-3c4d.css", "plain style", "", "gzip style"},
      {"assets/font-5e6f.woff2", "font", "", ""},
      {"robots.txt", "text", "brotli text", "gzip text"},
  };
  const bridge::WebAssets assets(files);
  struct Case {
    const char* path;
    const char* acceptEncoding;
    const char* data;
    const char* encoding;
  };
  // Identity counts as a rival only when named: at 1000 it beats "br;q=0.5", but left out it loses
  // even to "gzip;q=0.1", which weighs 100.
  const Case cases[] = {
      {"/assets/app-1a2b.js", "", "plain script", ""},
      {"/assets/app-1a2b.js", "gzip, deflate, br", "brotli script", "br"},
      {"/assets/app-1a2b.js", "gzip", "gzip script", "gzip"},
      {"/assets/app-1a2b.js", "gzip;q=1, br;q=0.5", "gzip script", "gzip"},
      {"/assets/app-1a2b.js", "br;q=0, gzip", "gzip script", "gzip"},
      {"/assets/app-1a2b.js", "identity, br;q=0.5", "plain script", ""},
      {"/assets/app-1a2b.js", "deflate", "plain script", ""},
      {"/assets/only-gzip-3c4d.css", "br", "plain style", ""},
      {"/assets/only-gzip-3c4d.css", "br, gzip;q=0.1", "gzip style", "gzip"},
      {"/assets/font-5e6f.woff2", "br, gzip", "font", ""},
      {"/robots.txt", "br", "brotli text", "br"},
  };
  for (const auto& c : cases) {
    const auto found = assets.find(c.path, c.acceptEncoding);
    // Stops the test here, since the next lines dereference the result.
    ASSERT_TRUE(found) << c.path;
    EXPECT_EQ(found->data, c.data) << c.path << " " << c.acceptEncoding;
    EXPECT_EQ(found->encoding, c.encoding) << c.path << " " << c.acceptEncoding;
  }
  EXPECT_TRUE(assets.find("/assets/app-1a2b.js")->hashed);
  EXPECT_TRUE(assets.find("/assets/app-1a2b.js")->hasCopies);
  EXPECT_FALSE(assets.find("/assets/font-5e6f.woff2")->hasCopies);
  // This file has compressed copies too, so having copies does not make a name count as hashed.
  EXPECT_FALSE(assets.find("/robots.txt")->hashed);
  // A copy is reached only through Accept-Encoding, not by a path of its own.
  EXPECT_FALSE(assets.find("/assets/app-1a2b.js.br", "br"));
  EXPECT_FALSE(assets.find("/assets/missing.js", "br"));
}

// The build's own copies, through the bridge: each decodes to the plain bytes, and only the
// hashed files may be kept by the browser.
TEST(BridgeFiles, CompressedCopiesDecodeToThePlainFileAndHashedFilesAreKept) {
  testing::Bridge bridge;
  std::string script;
  std::string font;
  // Takes the first script that has a brotli copy, since the loop below asks for that coding by
  // name.
  for (const auto& file : embed::webFiles()) {
    if (script.empty() && file.name.ends_with(".js") && !file.brotli.empty()) {
      script = "/" + std::string(file.name);
    }
    if (font.empty() && file.name.ends_with(".woff2")) {
      font = "/" + std::string(file.name);
    }
  }
  if (script.empty()) {
    GTEST_SKIP() << "the interface was not built: only the placeholder page is embedded";
  }
  httplib::Client client("127.0.0.1", bridge.port());
  // The body is kept as received, so the plain answer is a true baseline for the comparisons
  // below.
  client.set_decompress(false);
  const auto plain = client.Get(script, {{"Accept-Encoding", "identity"}});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->has_header("Content-Encoding"));
  // 31536000 seconds is 365 days.
  EXPECT_EQ(plain->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
  // Even the plain answer needs this, or a cache could reuse it for a request with another
  // Accept-Encoding.
  EXPECT_EQ(plain->get_header_value("Vary"), "Accept-Encoding");

  // Now the client decodes each body, which needs httplib built with brotli and zlib support.
  client.set_decompress(true);
  for (const char* encoding : {"br", "gzip"}) {
    const auto reply = client.Get(script, {{"Accept-Encoding", encoding}});
    ASSERT_TRUE(reply) << encoding;
    EXPECT_EQ(reply->get_header_value("Content-Encoding"), encoding);
    EXPECT_EQ(reply->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(reply->get_header_value("Vary"), "Accept-Encoding");
    // Comparing inside EXPECT_TRUE keeps a failure from printing both scripts in full.
    EXPECT_TRUE(reply->body == plain->body) << encoding << " copy differs from the plain file";
  }

  // The page carries the storage written into it at each request: sent plain, never kept.
  const auto page = client.Get("/", {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->has_header("Content-Encoding"));
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
  EXPECT_NE(page->body.find("window.__FERNBOOK_STORAGE__"), std::string::npos);

  if (!font.empty()) {
    const auto reply = client.Get(font, {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->has_header("Content-Encoding")) << "a font compresses too little";
    // With no copies to choose from, the answer is the same for every Accept-Encoding.
    EXPECT_FALSE(reply->has_header("Vary"));
  }
}

}  // namespace
}  // namespace fernbook
