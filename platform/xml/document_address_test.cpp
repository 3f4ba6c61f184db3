/*
 * Loads documents over HTTP from a local fixture server and checks both the resulting document and
 * the requests the server received. The request count shows what was fetched, including anything
 * the parser might have asked for by itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "platform/xml/test_documents.h"
#include "testing/http_server/http_server.h"

namespace platform::xml {
namespace {

using testing_docs::NewDocument;
using testing_support::HttpResponse;
using testing_support::HttpServer;

// Address loads through the real net service against the fixture server on 127.0.0.1.
TEST(DocumentAddressLoad, FetchesThroughTheNetService) {
  HttpServer server;
  server.Route("/feed", [](const auto&) {
    return HttpResponse::Text(200, "<rss><channel><title>served</title></channel></rss>",
                              "application/rss+xml");
  });
  server.Route("/broken", [](const auto&) { return HttpResponse::Text(200, "<rss><channel>"); });
  // The body is well-formed on purpose, so only the 404 status can make this load fail.
  server.Route("/missing", [](const auto&) {
    return HttpResponse::Text(404, "<rss><channel><title>error page</title></channel></rss>");
  });
  ASSERT_TRUE(server.Start());

  auto document = NewDocument();
  ASSERT_TRUE(document->Load(server.Url("/feed")));
  EXPECT_EQ(document->SelectSingleNode("/rss/channel/title").Text(), "served");
  EXPECT_EQ(document->Location(), server.Url("/feed"));
  EXPECT_FALSE(document->Load(server.Url("/missing")));
  // The feed loaded before is gone too: a failed load empties the document.
  EXPECT_TRUE(document->IsEmpty());
  EXPECT_FALSE(document->Load(server.Url("/broken")));
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(DocumentAddressLoad, ServedDocumentsMakeTheParserFetchNothing) {
  HttpServer server;
  // Captured by reference and filled in after the server starts; the route reads it when the
  // request arrives.
  std::string body;
  server.Route("/feed", [&](const auto&) { return HttpResponse::Text(200, body); });
  server.Route("/secret", [](const auto&) { return HttpResponse::Text(200, "TOPSECRET"); });
  ASSERT_TRUE(server.Start());
  // Names the second address twice, as the external DTD and as an external entity.
  body = "<!DOCTYPE rss SYSTEM '" + server.Url("/secret") + "' [<!ENTITY e SYSTEM '" +
         server.Url("/secret") + "'>]><rss><channel><title>[&e;]</title></channel></rss>";

  auto document = NewDocument();
  ASSERT_TRUE(document->Load(server.Url("/feed")));
  // The brackets show that the reference became empty text while the text around it survived.
  EXPECT_EQ(document->SelectSingleNode("/rss/channel/title").Text(), "[]");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/feed");
}

}  // namespace
}  // namespace platform::xml
