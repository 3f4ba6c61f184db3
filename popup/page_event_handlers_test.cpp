#include "popup/page_event_handlers.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/browser_types.h"
#include "platform/browser/element_snapshot.h"
#include "platform/browser/make_as.h"
#include "popup/popup_blocker_ui.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;

class CountingUi : public PopupBlockerUi {
 public:
  void AlertBlockedPopup(BandPopupState&) override {}
  void PageCommitted(BandPopupState&) override {}
  void PointerMovedOverPage() override { ++moves; }
  int moves = 0;
};

com::ComPtr<browser::HtmlEventObject> Event(const char* type, std::int32_t button,
                                            std::vector<const char*> tags) {
  browser::EventFacts facts{type, button, false, false, {}};
  for (const char* tag : tags) facts.path.push_back({tag, {}});
  return browser::MakeAs<browser::HtmlEventObject, browser::EventObject>(std::move(facts));
}

TEST(PageEventHandlersTest, DocumentSinkAnswersAndMarks) {
  struct Case {
    const char* name;
    std::int32_t dispid;
    std::int32_t button;
    std::vector<const char*> path;  // source element first
    bool action_before;
    com::HRESULT answer;
    bool action_after;
  };
  const std::int32_t down = browser::dispid::kMouseDown;
  const Case cases[] = {
      {"no button clears", down, 0, {"A", "BODY", "HTML"}, true, com::S_OK, false},
      {"link", down, 1, {"A", "BODY", "HTML"}, false, DISP_E_MEMBERNOTFOUND, true},
      {"inside an image", down, 2, {"SPAN", "IMG", "BODY"}, false, DISP_E_MEMBERNOTFOUND, true},
      {"lower-case tag", down, 1, {"area", "MAP", "BODY"}, false, DISP_E_MEMBERNOTFOUND, true},
      {"text leaves it set", down, 1, {"P", "BODY", "HTML"}, true, DISP_E_MEMBERNOTFOUND, true},
      {"text leaves it clear", down, 1, {"P", "BODY", "HTML"}, false, DISP_E_MEMBERNOTFOUND, false},
      {"walk stops at BODY", down, 1, {"BODY", "A"}, false, DISP_E_MEMBERNOTFOUND, false},
      {"no source element", down, 1, {}, true, DISP_E_MEMBERNOTFOUND, true},
      {"click is not looked at",
       browser::dispid::kClick,
       1,
       {"A"},
       false,
       DISP_E_MEMBERNOTFOUND,
       false},
  };
  for (const Case& c : cases) {
    auto input = std::make_shared<PageInput>();
    input->UserAction = c.action_before;
    auto sink = browser::MakeAs<browser::HtmlEventSink, CDocEventHandler>(input);
    EXPECT_EQ(sink->Invoke(c.dispid, Event("mousedown", c.button, c.path).get()), c.answer)
        << c.name;
    EXPECT_EQ(input->UserAction, c.action_after) << c.name;
  }
}

TEST(PageEventHandlersTest, MissingEventObjectAndMouseMoves) {
  auto input = std::make_shared<PageInput>();
  CountingUi ui;
  auto document_sink = browser::MakeAs<browser::HtmlEventSink, CDocEventHandler>(input);
  auto window_sink = browser::MakeAs<browser::HtmlEventSink, CWindowEventHandler>();
  EXPECT_EQ(document_sink->Invoke(browser::dispid::kMouseDown, nullptr), com::E_INVALIDARG);
  EXPECT_EQ(window_sink->Invoke(browser::dispid::kMouseDown, nullptr), com::E_INVALIDARG);

  const auto move = Event("mousemove", 0, {"A", "BODY"});
  EXPECT_EQ(document_sink->Invoke(browser::dispid::kMouseMove, move.get()), DISP_E_MEMBERNOTFOUND);
  input->ui = &ui;
  EXPECT_EQ(document_sink->Invoke(browser::dispid::kMouseMove, move.get()), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(ui.moves, 1);
  EXPECT_FALSE(input->UserAction) << "moving is no action";

  // The window sink reacts to nothing, not even a mouse-down on a link.
  const auto down = Event("mousedown", 1, {"A", "BODY"});
  EXPECT_EQ(window_sink->Invoke(browser::dispid::kMouseDown, down.get()), DISP_E_MEMBERNOTFOUND);
  EXPECT_FALSE(input->UserAction);
}

}  // namespace
