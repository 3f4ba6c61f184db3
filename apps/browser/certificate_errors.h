#pragma once

#include <map>
#include <set>

#include <QObject>
#include <QString>
#include <QUrl>

class QWebEngineCertificateError;

namespace ostrin_browser {

class BrowserWindow;

// What the browser does when a site's certificate does not hold: the page of the address says
// which problem it is and for which host, with a link "Go on to HOST" where the engine allows
// going on. Going on trusts that host (whatever it presents) until the browser process ends;
// nothing is stored. Problems the engine does not let anyone pass (a pinned key, a known
// interception) get the page without the link. GUI thread only.
//
// What the engine (Qt WebEngine 6.4, its verifier on NSS) reports: one problem per refusal, the
// first its verifier found. A self-signed certificate is reported as not issued by a trusted
// authority even when it has also expired or names another host (measured with such
// certificates from the fixture server: all three came as CertificateAuthorityInvalid, "Server's
// certificate is not trusted."); the other problems show only for chains that end at an
// authority the system trusts.
class CertificateErrors : public QObject {
  Q_OBJECT

 public:
  explicit CertificateErrors(QObject* parent);

  // Handles the certificate problems of `window`'s page.
  void Watch(BrowserWindow* window);

  // The element id and address fragment of the link that goes on (tests click it).
  static constexpr const char* kGoOnId = "go-on";

 private:
  struct Refused {
    QUrl url;
    QString go_on;  // the fragment that goes on, with a key of its own; empty: none
  };
  struct Problem {
    QUrl url;
    int type = 0;
    QString description;
    bool overridable = false;
  };
  void OnError(const BrowserWindow* window, const QWebEngineCertificateError& error);
  void OnLoadRefused(BrowserWindow* window, const QUrl& url);
  void OnUrlChanged(BrowserWindow* window, const QUrl& url);

  std::set<QString> trusted_hosts_;
  std::map<const BrowserWindow*, Refused> refused_;     // by window, while its page shows one
  std::map<const BrowserWindow*, Problem> last_error_;  // each window's latest refusal
};

// The sentence that says what is wrong with the certificate of `host`, by the engine's type
// (QWebEngineCertificateError::Type).
QString CertificateProblem(int type, const QString& host);

}  // namespace ostrin_browser
