#include "support/html/unknown.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/browser/html_event.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "support/html/html_event.h"

namespace com = platform::com;

namespace {

// Counts its destructions; optionally takes and drops a reference to itself while it goes.
class Counted : public cUnknown {
 public:
  explicit Counted(int& destroyed, bool touch_self = false, std::uint32_t start = 0)
      : cUnknown(start), destroyed_(destroyed), touch_self_(touch_self) {}

 protected:
  ~Counted() override {
    if (touch_self_) {
      AddRef();
      Release();
    }
    ++destroyed_;
  }

 private:
  int& destroyed_;
  bool touch_self_;
};

TEST(cUnknownTest, CountsUpAndDownAndDestroysAtZero) {
  int destroyed = 0;
  auto* object = new Counted(destroyed);
  EXPECT_EQ(object->RefCount(), 0u);
  EXPECT_EQ(object->AddRef(), 1u);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

TEST(cUnknownTest, ReleaseWithoutReferenceThrowsAndKeepsObject) {
  int destroyed = 0;
  auto* object = new Counted(destroyed);
  EXPECT_THROW(object->Release(), cUnknown::xUnreferenced);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->RefCount(), 0u);
  object->AddRef();
  object->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(cUnknownTest, AddRefOnFullCountThrowsWithoutWrapping) {
  int destroyed = 0;
  constexpr std::uint32_t kFull = std::numeric_limits<std::uint32_t>::max();
  auto* object = new Counted(destroyed, false, kFull - 1);
  EXPECT_EQ(object->AddRef(), kFull);
  EXPECT_THROW(object->AddRef(), cUnknown::xReferenceOverflow);
  EXPECT_EQ(object->RefCount(), kFull);
  EXPECT_EQ(destroyed, 0);
  // The full count never reaches zero in a test; the object stays reachable to the end.
  static Counted* const kept = object;
  (void)kept;
}

TEST(cUnknownTest, DestructorTouchingItselfDestroysOnce) {
  int destroyed = 0;
  auto* object = new Counted(destroyed, /*touch_self=*/true);
  object->AddRef();
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

TEST(cUnknownTest, AnswersOnlyTheRootInterface) {
  int destroyed = 0;
  auto* object = new Counted(destroyed);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(platform::browser::HtmlEventSink::kIid, &out),
            com::E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->QueryInterface(com::Unknown::kIid, nullptr), com::E_POINTER);
  ASSERT_EQ(object->QueryInterface(com::Unknown::kIid, &out), com::S_OK);
  EXPECT_EQ(out, object);
  EXPECT_EQ(object->RefCount(), 1u);
  object->Release();
  EXPECT_EQ(destroyed, 1);
}

// The face the browser calls shares the wrapper's count and never throws into the browser.
TEST(cDispatchTest, SinkFaceSharesTheCountAndAnswersItsInterfaces) {
  com::ComPtr<cHtmlEvent> event(new cHtmlEvent("onclick", nullptr));
  platform::browser::HtmlEventSink* sink = event->sink();
  EXPECT_EQ(sink->AddRef(), 2u);
  EXPECT_EQ(event->RefCount(), 2u);
  EXPECT_EQ(sink->Release(), 1u);

  for (const com::Guid& iid : {platform::browser::HtmlEventSink::kIid, com::Unknown::kIid}) {
    void* out = nullptr;
    ASSERT_EQ(sink->QueryInterface(iid, &out), com::S_OK);
    EXPECT_EQ(out, static_cast<void*>(sink));
    sink->Release();
  }
  void* out = nullptr;
  EXPECT_EQ(sink->QueryInterface(com::MakeGuid("11111111-2222-3333-4444-555555555555"), &out),
            com::E_NOINTERFACE);

  unsigned count = 7;
  EXPECT_EQ(event->GetTypeInfoCount(&count), com::S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(event->GetTypeInfoCount(nullptr), com::E_INVALIDARG);
  EXPECT_EQ(event->GetTypeInfo(), com::E_NOTIMPL);
  EXPECT_EQ(event->GetIDsOfNames(), com::E_NOTIMPL);
  // A listener without a source ignores the call and still succeeds.
  EXPECT_EQ(sink->Invoke(0, nullptr), com::S_OK);
}

TEST(cDispatchTest, OverReleaseThroughTheFaceAnswersZeroInsteadOfThrowing) {
  int destroyed = 0;
  auto* counted = new Counted(destroyed);
  class Face : public cDispatch {
   public:
    using cDispatch::cDispatch;
    ~Face() override = default;
  };
  Face face(*counted);
  EXPECT_EQ(face.Release(), 0u);
  EXPECT_EQ(face.AddRef(), 1u);
  EXPECT_EQ(face.Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
