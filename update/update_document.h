#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/document.h"

// What the brand's update service answers, read from its XML document.

// A newer toolbar on offer. Every text is as the document wrote it; nothing in it is trusted.
struct UpdateOffer {
  std::string version;      // never empty in an offer
  std::string installurl;   // where the installer program is fetched from
  std::string moreinfourl;  // the page that describes the update
  bool hotfix = false;      // a required upgrade: only the exact text "true"
  // The SHA-256 digest of the installer at installurl, 64 hexadecimal digits (either case) as
  // the attribute "installsha256" carries it; empty when the document gives none. Without a
  // digest that matches, the installer is never run.
  std::string installsha256;
  // The address the document came from (set by the check, not read from the document); the
  // installer is fetched only from the same scheme, host and port.
  std::string document_url;
};

// A changed brand data file: its plain file name in the user data folder and its address.
struct ConfigFile {
  std::string filename;
  std::string downloadurl;
};

struct UpdateDocument {
  bool has_update_element = false;
  std::optional<UpdateOffer> offer;  // set when the first `update` element names a version
  std::string lastupdated;           // of `toolbar-config-update`; empty when absent
  // Only the `config-file` entries with both children, an address and a usable file name that
  // names a brand file (IsBrandFileName: never the feed list, the download queue or a cache).
  std::vector<ConfigFile> config_files;
};

// Reads the first `update` element anywhere and the `toolbar-config-update/config-file` entries
// under the document element (names case-sensitive). Empty for a document without a document
// element. Pure; any thread.
std::optional<UpdateDocument> ReadUpdateDocument(const platform::xml::Document& document);

// True for a name that stays inside the folder it is joined to: not empty, not "." or "..", no
// "/" or "\", no control characters. Brand data files are only ever written under such names.
bool IsPlainFileName(std::string_view name);
