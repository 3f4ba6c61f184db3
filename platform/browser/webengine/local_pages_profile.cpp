/*
 * Decides which addresses an application's own pages may load and enforces it on one shared engine
 * profile. The profile's interceptor passes each request's address to MayLoad, which compares it
 * with a process-wide policy; LocalPagesMayLoad asks the same function directly, so both give the
 * same answer. The policy is replaced and read under one mutex, so a check sees either the old
 * policy or the new one, not a mixture.
 */
#include "platform/browser/webengine/local_pages_profile.h"

#include <algorithm>
#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace platform::browser::webengine {
namespace {

std::mutex& PolicyMutex() {
  static std::mutex mutex;
  return mutex;
}

LocalPagesPolicy& Policy() {
  static LocalPagesPolicy policy;
  return policy;
}

// "scheme://host:port" of a network address, the port always written.
std::string OriginOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
  return (scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
          QString::number(port))
      .toStdString();
}

// The closing slash keeps siblings out: folder /app/pages becomes /app/pages/, which /app/pages2/x
// does not start with. An empty folder matches nothing; with a slash added it would match every
// absolute path.
bool InFolder(const std::string& path, const std::string& folder) {
  std::string prefix = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
  if (prefix.empty()) return false;
  if (prefix.back() != '/') prefix += '/';
  return path.starts_with(prefix);
}

bool MayLoad(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return true;
  std::lock_guard lock(PolicyMutex());
  const LocalPagesPolicy& policy = Policy();
  if (scheme == QLatin1String("file")) {
    if (!url.host().isEmpty()) return false;  // a file of another machine is a network read
    // Cleaned before the comparison, so /app/pages/../x is judged as /app/x.
    const std::string path = QDir::cleanPath(url.path()).toStdString();
    return std::any_of(policy.file_folders.begin(), policy.file_folders.end(),
                       [&](const std::string& folder) { return InFolder(path, folder); });
  }
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  const std::string origin = OriginOf(url);
  return std::find(policy.network_origins.begin(), policy.network_origins.end(), origin) !=
         policy.network_origins.end();
}

class LocalPagesInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!MayLoad(info.requestUrl())) info.block(true);
  }
};

}  // namespace

QWebEngineProfile* LocalPagesProfile() {
  static QWebEngineProfile* profile = [] {
    // Off the record: no storage name. Owned by the application object, so it goes before the
    // engine does.
    auto* made = new QWebEngineProfile(QCoreApplication::instance());
    made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* settings = made->settings();
    // Needed besides the policy check, which lets files in the listed folders through: with this
    // off, a page's script cannot fetch even those.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    made->setUrlRequestInterceptor(new LocalPagesInterceptor(made));
    return made;
  }();
  return profile;
}

// Origins are compared as exact text, so an entry without its port or with capital letters matches
// no request.
void SetLocalPagesPolicy(LocalPagesPolicy policy) {
  std::lock_guard lock(PolicyMutex());
  Policy() = std::move(policy);
}

bool LocalPagesMayLoad(const std::string& url) {
  return MayLoad(QUrl(QString::fromStdString(url)));
}

}  // namespace platform::browser::webengine
