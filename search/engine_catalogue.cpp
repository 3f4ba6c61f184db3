/*
 * Builds the process's list of search engines, with separators among them, from searchengines.xml
 * in the user data folder. Load fills the list under one lock for threads and one for processes;
 * ReadEngines walks the menuitem elements, ReadEngine reads one entry with its fields, and
 * ReadField reads a field with its items and rules. Broken input is dropped at the smallest level
 * that still makes sense: a bad item leaves its field in place, a bad field its engine, and a bad
 * engine the rest of the file.
 */
#include "search/engine_catalogue.h"

#include <optional>

#include "config/brand_attributes.h"
#include "config/data_folders.h"
#include "config/lock_mutex.h"
#include "config/options.h"

namespace {

using platform::xml::Node;
namespace attr = brand_attributes;

std::optional<FieldType> FieldTypeOf(const Node& element) {
  // The order must match the keyword list on the next line, because the keyword's position is the
  // index: "combobox" is at 1 and gives Combobox.
  constexpr FieldType kTypes[] = {FieldType::Textbox, FieldType::Combobox, FieldType::Droplist};
  auto index = attr::ReadKeyword(element, "type", {"textbox", "combobox", "droplist"});
  if (!index) {
    attr::NoteSkipped(element, "its \"type\" is missing or not one the toolbar knows",
                      "set type=\"textbox\", \"combobox\" or \"droplist\"");
    return std::nullopt;
  }
  return kTypes[*index];
}

// A required string: present, and for the attributes that say so, not empty.
bool ReadRequired(const Node& element, std::string_view name, std::string* out,
                  bool non_empty = false) {
  if (!attr::RequireString(element, name, out)) return false;
  // An attribute that is present but empty passes unless the caller asks for more. A droplist item
  // may thus have an empty buttontext, but not an empty icon.
  if (non_empty && out->empty()) {
    attr::NoteSkipped(element, "its \"" + std::string(name) + "\" is empty", "give it a value");
    return false;
  }
  return true;
}

// Returns false so that a reader can note the reason and fail in a single return statement.
bool Skip(const Node& element, std::string_view reason, std::string_view fix) {
  attr::NoteSkipped(element, reason, fix);
  return false;
}

bool ReadComboItems(const Node& field_element, SearchFieldSpec* field) {
  auto items = field_element.GetElementsByTagName("comboitem");
  // Only the complete lack of comboitem elements fails the field. Items without a value are passed
  // over one by one, and the field is kept even if none is left.
  if (items.empty()) {
    return Skip(field_element, "a combobox field has no comboitem elements",
                "add comboitem children, or make it a textbox");
  }
  for (const Node& element : items) {
    ComboItem item;
    if (!attr::RequireString(element, "value", &item.value)) continue;
    // Set before the optional attribute is read, so that an item without a display text shows its
    // value.
    item.display = item.value;
    attr::ReadString(element, "display", &item.display);
    field->comboItems.push_back(std::move(item));
  }
  return true;
}

bool ReadDroplistItems(const Node& field_element, SearchFieldSpec* field) {
  auto items = field_element.GetElementsByTagName("droplistitem");
  if (items.empty()) {
    return Skip(field_element, "a droplist field has no droplistitem elements",
                "add droplistitem children");
  }
  for (const Node& element : items) {
    DroplistItem item;
    // The checks stop at the first one that fails, and the item is then left out while the
    // following ones are still read.
    if (!ReadRequired(element, "value", &item.value) ||
        !ReadRequired(element, "text", &item.text) ||
        !ReadRequired(element, "buttontext", &item.buttontext) ||
        !ReadRequired(element, "icon", &item.icon, /*non_empty=*/true)) {
      continue;
    }
    field->droplistItems.push_back(std::move(item));
  }
  return true;
}

void ReadSmartMatch(const Node& field_element, SearchFieldSpec* field) {
  for (const Node& element : field_element.GetElementsByTagName("smartmatch")) {
    SmartMatchRule rule;
    // Rules are optional, so one without a pattern is dropped and the field remains usable.
    if (!attr::RequireString(element, "pattern", &rule.pattern)) continue;
    attr::ReadUnsigned(element, "numdecodes", &rule.numdecodes);
    field->smartMatch.push_back(std::move(rule));
  }
}

void ReadFieldOptions(const Node& element, SearchFieldSpec* field) {
  attr::ReadString(element, "flybyhelp", &field->flybyhelp);
  attr::ReadUnsigned(element, "historysize", &field->historysize);
  attr::ReadString(element, "emptytext", &field->emptytext);
  attr::ReadFlag(element, "required", &field->required);
  attr::ReadFlag(element, "primary", &field->primary);
  attr::ReadFlag(element, "persistlast", &field->persistlast);
  bool flag = false;
  // The bit is set only if the attribute was read and is true. The variable is cleared again
  // before the next attribute, so the first answer cannot carry over into the second.
  if (attr::ReadFlag(element, "lastcommafirst", &flag) && flag) {
    field->flags |= kFieldLastCommaFirst;
  }
  flag = false;
  if (attr::ReadFlag(element, "nourlencode", &flag) && flag) field->flags |= kFieldNoUrlEncode;
}

std::optional<SearchFieldSpec> ReadField(const Node& element) {
  SearchFieldSpec field;
  // Name, type and urlsubstitute are indispensable, and the first one that fails ends the reading
  // of the field. The caller then goes on with the next field.
  if (!ReadRequired(element, "name", &field.name, true)) return std::nullopt;
  auto type = FieldTypeOf(element);
  if (!type) return std::nullopt;
  field.type = *type;
  if (!ReadRequired(element, "urlsubstitute", &field.urlsubstitute, true)) return std::nullopt;
  attr::ReadString(element, "defaultvalue", &field.defaultvalue);
  attr::ReadUnsigned(element, "size", &field.size);
  // A droplist is accepted without a size; for the two types with a text box, zero means the field
  // has no usable width.
  if (field.type != FieldType::Droplist && field.size == 0) {
    attr::NoteSkipped(element, "a textbox or combobox field needs a \"size\" above 0",
                      "set \"size\" to the field's width in pixels");
    return std::nullopt;
  }
  ReadFieldOptions(element, &field);
  // Child items are read only for the type they belong to, so comboitem elements under a textbox
  // have no effect.
  if (field.type == FieldType::Combobox && !ReadComboItems(element, &field)) return std::nullopt;
  if (field.type == FieldType::Droplist && !ReadDroplistItems(element, &field)) return std::nullopt;
  ReadSmartMatch(element, &field);
  return field;
}

std::optional<SearchEngine> ReadEngine(const Node& element, std::int32_t command_id) {
  SearchEngine engine;
  engine.commandId = command_id;
  if (!attr::RequireString(element, "id", &engine.id) ||
      !attr::RequireString(element, "text", &engine.text) ||
      !attr::RequireString(element, "buttontext", &engine.buttontext) ||
      !attr::RequireString(element, "flybyhelp", &engine.flybyhelp) ||
      !attr::RequireString(element, "url", &engine.url)) {
    return std::nullopt;
  }
  // In a menu text a single "&" marks the access key and is not drawn. Doubling it makes "A&B"
  // into "A&&B", which the menu shows as "A&B".
  engine.text = attr::DoubleAmpersands(engine.text);
  attr::ReadString(element, "icon", &engine.icon);
  attr::ReadString(element, "bitmap", &engine.bitmap);
  attr::ReadString(element, "bitmapmask", &engine.bitmapmask);
  attr::ReadUnsigned(element, "gobuttonsize", &engine.gobuttonsize);
  attr::ReadString(element, "gobuttontext", &engine.gobuttontext);
  attr::ReadFlag(element, "canbedefault", &engine.canbedefault);
  auto field_elements = element.GetElementsByTagName("field");
  // The default field stands in only when the entry has no field elements. If it has some and all
  // are rejected, the engine is kept without fields.
  if (field_elements.empty()) engine.fields.push_back(DefaultSearchField());
  for (const Node& field_element : field_elements) {
    if (auto field = ReadField(field_element)) engine.fields.push_back(std::move(*field));
  }
  return engine;
}

}  // namespace

std::vector<SearchEngine> EngineCatalogue::ReadEngines(const platform::xml::Document& document) {
  std::vector<SearchEngine> engines;
  std::int32_t next_id = kFirstEngineCommandId;
  attr::NoteVisited(document.DocumentElement());
  for (const Node& element : document.GetElementsByTagName("menuitem")) {
    bool separator = false;
    attr::ReadFlag(element, "separator", &separator);
    // A separator takes no identifier. With an engine, a separator and an engine, the second
    // engine gets kFirstEngineCommandId + 1.
    if (separator) {
      SearchEngine line;
      line.separator = true;
      engines.push_back(std::move(line));
      continue;
    }
    // Rejected entries use up their identifier too, so the numbering follows the file.
    if (auto engine = ReadEngine(element, next_id++)) engines.push_back(std::move(*engine));
  }
  return engines;
}

void EngineCatalogue::Load(const std::string& user_data_folder,
                           platform::sync::NamedMutex* options_mutex) {
  // Taken before the lock between processes, and both are held until Load returns. While this
  // thread waits for another process, a call of empty() in this one waits too.
  std::lock_guard in_process(mutex_);
  CLockMutex across_processes(options_mutex, platform::sync::kWaitForever);
  // Tested under the locks, so of two threads arriving together only the first reads the file. A
  // load that yielded no entries leaves the list empty, and the next call tries again.
  if (!entries_.empty()) return;
  auto document = platform::xml::Document::Create();
  // The file name is appended directly, so the folder must end with a separator. If the document
  // cannot be created or loaded, the list stays empty and the caller is not told.
  if (!document || !(*document)->Load(user_data_folder + "searchengines.xml")) return;
  entries_ = ReadEngines(**document);
}

bool EngineCatalogue::empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

EngineCatalogue& ProcessEngineCatalogue() {
  // The language runs this initialization once, even when several threads arrive together. The
  // object is not deleted, so no destructor can take the list away from a window that still reads
  // it during exit.
  static EngineCatalogue* catalogue = new EngineCatalogue();  // read by windows until exit
  return *catalogue;
}

void LoadEngineCatalogue() {
  ProcessEngineCatalogue().Load(UserDataFolder().value_or(std::string()), OptionsMutex());
}
