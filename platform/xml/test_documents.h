#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "testing/sandbox.h"

namespace platform::xml::testing_docs {

// The shared folder; the build's own setting stands in when the environment lacks it (ctest's
// per-test environment can come through incomplete).
inline std::string SharedFolder() {
  if (std::getenv("OSTRIN_SHARED_DIR") != nullptr) return testing_support::SharedDir();
  return OSTRIN_XML_SHARED_DIR;
}

inline std::string CraftedFeed(std::string_view name) {
  return SharedFolder() + "/corpus/feeds/crafted/" + std::string(name);
}

// A fresh document, failing the test when the service cannot make one.
inline std::unique_ptr<Document> NewDocument(AddressFetcher fetcher = {}) {
  auto created = Document::Create(std::move(fetcher));
  EXPECT_TRUE(created.ok());
  return created ? std::move(created).value() : nullptr;
}

inline std::unique_ptr<Document> ParsedDocument(std::string_view xml) {
  auto document = NewDocument();
  EXPECT_TRUE(document->LoadBytes(xml)) << xml;
  return document;
}

}  // namespace platform::xml::testing_docs
