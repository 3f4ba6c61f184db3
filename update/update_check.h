#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "update/update_document.h"

class BrandConfiguration;

// The update check: asks the brand's update service whether a newer toolbar exists or brand data
// files changed, hands an offer to the toolbar window and the changed files to the client.

enum class UpdateCheckMode { kAutomatic, kManual };

// Changed brand data files announced together; they replace the brand files only when every one
// of them was fetched, and then `last_update_check` becomes LastUpdateCheckTimestamp.
struct BrandFileBatch {
  struct Entry {
    std::string url;
    std::string copy_to;  // full path in the user data folder
  };
  std::string toolbar_version;
  std::string last_update_check;
  std::vector<Entry> entries;
};

// What the check reaches outside itself. Called on the checking thread.
class UpdateCheckClient {
 public:
  virtual ~UpdateCheckClient() = default;
  // Shows the offer and returns once the user has answered it.
  virtual void OfferUpdate(const UpdateOffer& offer) = 0;
  // A manual check's closing message (text of the string table, "Check for Updates" caption).
  virtual void ShowCheckMessage(const std::string& text) = 0;
  // A batch with at least one entry.
  virtual void QueueBrandFiles(const BrandFileBatch& batch) = 0;
};

struct UpdateCheckSettings {
  std::string automatic_url;     // brandversioncheckurl, with %VERSION% and %LASTUPDATE%
  std::string manual_url;        // brandversioncheckmanualurl
  std::string version;           // string 4096
  std::string build_stamp;       // string 4102
  std::string user_data_folder;  // ends with "/"

  // A brand configuration that has been read, with the string table's version and stamp.
  static UpdateCheckSettings ForBrand(const BrandConfiguration& brand);
  // The process's brand configuration (read first if need be).
  static UpdateCheckSettings ForProcess();
};

// The text %LASTUPDATE% stands for: LastUpdateCheckTimestamp (at most 50 characters) unless it
// is missing or its decimal value is lower than the build stamp's, then the build stamp.
std::string LastUpdateText(const std::string& build_stamp);

// Runs one check. An automatic check does nothing while the user works offline. A check that
// got an answer renews the snooze to four hours unless a longer one is running. A manual check
// ends with a message: up to date (when nothing was offered) or the information unavailable
// (the address failed or the answer was not an update document); an automatic one is silent.
// Answers whether the service's document was read. Blocks on the network; any thread. A stop
// requested on `stop` ends the fetch at once and the check with nothing handed to the client and
// the snooze untouched (false).
bool CheckForUpdates(const UpdateCheckSettings& settings, UpdateCheckMode mode,
                     UpdateCheckClient& client, std::stop_token stop = {});
