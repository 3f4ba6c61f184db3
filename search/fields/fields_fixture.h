/*
 * Gives the field code a working toolbar to act on and keeps a record of what it reports back.
 * Rebuild hands the engine to RebuildFields and then refreshes the search state from the pointer
 * list. That list is a copy taken in FieldSetChanged, so changing `fields` without that report
 * leaves it stale. Layout, focus moves and value changes all go through the same list.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/test_support.h"
#include "platform/ui/toolbar.h"
#include "search/fields/field_toolbar.h"
#include "search/fields/search_fields.h"
#include "search/placeholder.h"
#include "search/search_field.h"
#include "search/word_buttons.h"

// A toolbar for the fields' tests: a real toolbar control in a frame with an engine button, the
// Go slot and its push button, and the field set. It records what the fields tell the band and
// the word buttons they ask for; commands the toolbar receives are recorded by `commands`.
class FieldsTestToolbar : public CFieldToolbar {
 public:
  static constexpr int kEngineButton = 501;

  FieldsTestToolbar() {
    namespace ui = platform::ui;
    frame_ = ui::test::MakeFrame(nullptr, {0, 0, 640, 60})->handle();
    ui::WindowSpec spec;
    spec.parent = ui::FindWindow(frame_);
    spec.rect = {0, 0, 640, 30};
    ui::Toolbar* bar = ui::Toolbar::Create(spec);
    bar_ = bar->handle();
    // The bar is its own owner, so its buttons' commands come back to the window on which
    // `commands` is pushed.
    bar->SetOwner(bar_);
    bar->PushHandler(&commands);
    ui::ToolbarButton engine;
    engine.command = kEngineButton;
    engine.text = "Web";
    engine.style = ui::button_style::kShowText | ui::button_style::kAutoSize;
    ui::ToolbarButton go;
    go.command = kSearchGoCommand;
    // The Go slot only reserves room in the bar; the real push button is laid over it by
    // LayoutChildWindows.
    go.style = ui::button_style::kSeparator;
    go.state = 0;
    bar->AddButtons(std::vector<ui::ToolbarButton>{engine, go});
    ui::WindowSpec go_spec;
    go_spec.parent = bar;
    go_spec.id = kSearchGoCommand;
    go_spec.text = "Go";
    go_spec.enablement = ui::Enablement::kDisabled;
    go_ = ui::Button::Create(go_spec)->handle();
  }
  ~FieldsTestToolbar() override {
    // The fields go first, while the toolbar they refer to still exists; the frame then takes the
    // bar and the Go button with it.
    fields.clear();
    platform::ui::DestroyWindow(frame_);
  }

  platform::ui::Window* frame() const { return platform::ui::FindWindow(frame_); }
  // The toolbar's own pointer list, kept as the toolbar window keeps it: refreshed only when the
  // field set reports a change.
  const std::vector<CSearchField*>& Pointers() const { return pointers_; }
  void Rebuild(const SearchEngine* engine, CSearchField::KeepHistoryQuery keep = nullptr) {
    // Set before the rebuild, because a value report arriving meanwhile reads it. Only the pointer
    // is kept, so the engine must outlive its use here.
    engine_ = engine;
    RebuildFields(
        *this, fields, engine, keep ? keep : [] { return true; });
    RefreshSearchState(*this, engine_, Pointers());
  }

  platform::ui::Toolbar* FieldBar() const override {
    return platform::ui::FindWindowAs<platform::ui::Toolbar>(bar_);
  }
  int FirstFieldPosition() const override {
    const platform::ui::Toolbar* bar = FieldBar();
    return bar == nullptr ? 1 : bar->CommandToIndex(kEngineButton) + 1;
  }
  void FieldFocusChanged(platform::ui::WindowHandle field) override {
    focus_reports.push_back(field);
  }
  // Skips fields that refuse the focus: with the first of three focused and the second refusing,
  // the third gets it. After the last field the Go button is next, and without a focused field
  // nothing happens.
  void FocusNextField() override {
    const auto& pointers = Pointers();
    auto focused = pointers.begin();
    while (focused != pointers.end() && !(*focused)->HasFocus()) ++focused;
    if (focused == pointers.end()) return;
    for (auto next = focused + 1; next != pointers.end(); ++next) {
      if ((*next)->TakeFocus()) return;
    }
    if (platform::ui::Button* go = GoButton()) go->SetFocus();
  }
  void FieldSetChanged() override {
    pointers_.clear();
    for (const auto& field : fields) pointers_.push_back(field.get());
  }
  void LayoutChildWindows() override {
    RepositionFields(Pointers());
    if (FieldBar() == nullptr) return;
    if (auto rect = FieldBar()->ButtonRect(kSearchGoCommand); rect && GoButton()) {
      // A slot of {300, 0, 344, 30} puts the button at {301, 1, 342, 29}, just inside the slot's
      // edges.
      GoButton()->SetGeometry({rect->left + 1, rect->top + 1, rect->right - 2, rect->bottom - 1});
    }
  }
  void FieldValueChanged() override {
    ++value_changes;
    RefreshSearchState(*this, engine_, Pointers());
  }
  platform::ui::ButtonImage MagnifierImage() const override { return {0, platform::ui::kNoImage}; }
  platform::ui::Button* GoButton() const override {
    return platform::ui::FindWindowAs<platform::ui::Button>(go_);
  }
  bool ShowsWordButtons() const override { return true; }
  bool ShowsHighlightButton() const override { return true; }
  void ApplyWordButtons(const WordButtonPlan& plan) override { word_plan = plan; }
  // A fixed identifier keeps the expected field values predictable.
  std::string FillToolbarPlaceholders(std::string_view text) const override {
    return ReplacePlaceholder(text, "%TOOLBAR_ID%", "T42");
  }

  std::vector<std::unique_ptr<CSearchField>> fields;
  std::vector<platform::ui::WindowHandle> focus_reports;
  // Empty until the first plan arrives; each later plan replaces the one before.
  std::optional<WordButtonPlan> word_plan;
  int value_changes = 0;
  platform::ui::test::RecordingHandler commands;

 private:
  platform::ui::WindowHandle frame_ = platform::ui::WindowHandle::kNone;
  platform::ui::WindowHandle bar_ = platform::ui::WindowHandle::kNone;
  platform::ui::WindowHandle go_ = platform::ui::WindowHandle::kNone;
  const SearchEngine* engine_ = nullptr;
  // Borrowed from `fields`, which owns the objects.
  std::vector<CSearchField*> pointers_;
};
