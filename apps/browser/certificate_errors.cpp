#include "apps/browser/certificate_errors.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "apps/browser/browser_window.h"

namespace ostrin_browser {
namespace {

using Error = QWebEngineCertificateError;

QString NewKey() {
  return QString::number(QRandomGenerator::system()->generate64(), 16);
}

QString ErrorPage(const QUrl& url, const QString& problem, const QString& details,
                  const QString& go_on) {
  const QString host = url.host().toHtmlEscaped();
  QString page = "<html><head><meta charset=\"utf-8\"><title>Certificate problem: " + host +
                 "</title></head><body style=\"font-family:sans-serif;margin:32px\">"
                 "<h2>This connection to " +
                 host + " is not private</h2><p id=\"problem\">" + problem.toHtmlEscaped() +
                 "</p><p>Someone may be posing as " + host +
                 " to read what you send it. The page was not opened.</p>"
                 "<p style=\"color:#666\">" +
                 details.toHtmlEscaped() + "</p>";
  if (go_on.isEmpty()) {
    page += "<p>This problem cannot be passed by.</p>";
  } else {
    page += "<p><a id=\"" + QString(CertificateErrors::kGoOnId) + "\" href=\"#" + go_on +
            "\">Go on to " + host + " (for this session only)</a></p>";
  }
  return page + "</body></html>";
}

}  // namespace

QString CertificateProblem(int type, const QString& host) {
  switch (static_cast<Error::Type>(type)) {
    case Error::CertificateAuthorityInvalid:
      return "The certificate of " + host +
             " is not issued by an authority this browser trusts (it may be self-signed).";
    case Error::CertificateCommonNameInvalid:
      return "The certificate " + host + " presented is for another name, not " + host + ".";
    case Error::CertificateDateInvalid:
      return "The certificate of " + host + " has expired or is not valid yet.";
    case Error::CertificateRevoked:
      return "The certificate of " + host + " has been revoked by its issuer.";
    case Error::CertificateWeakSignatureAlgorithm:
    case Error::CertificateWeakKey:
      return "The certificate of " + host + " uses cryptography too weak to trust.";
    case Error::CertificateValidityTooLong:
      return "The certificate of " + host + " is valid for longer than certificates may be.";
    case Error::CertificateNameConstraintViolation:
    case Error::CertificateNonUniqueName:
      return "The certificate of " + host + " names a host its issuer may not vouch for.";
    case Error::SslPinnedKeyNotInCertificateChain:
      return "The certificate of " + host + " is not one of the keys this host is known to use.";
    case Error::SslObsoleteVersion:
      return host + " speaks an obsolete version of the secure protocol.";
    default:
      return "The certificate of " + host + " is not valid.";
  }
}

CertificateErrors::CertificateErrors(QObject* parent) : QObject(parent) {}

void CertificateErrors::Watch(BrowserWindow* window) {
  QWebEngineView* view = window->view();
  if (!view) return;
  QPointer<BrowserWindow> target(window);
  const BrowserWindow* key = window;
  connect(view->page(), &QWebEnginePage::certificateError, this,
          [this, key](const Error& error) { OnError(key, error); });
  // The page's own load failing on a refused certificate is what the page then says; a part of
  // the page that was refused (an image, the icon) only stays out.
  connect(view->page(), &QWebEnginePage::loadingChanged, this,
          [this, target](const QWebEngineLoadingInfo& info) {
            if (target && info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain) {
              OnLoadRefused(target, info.url());
            }
          });
  connect(view, &QWebEngineView::urlChanged, this, [this, target](const QUrl& url) {
    if (target) OnUrlChanged(target, url);
  });
  connect(window, &QObject::destroyed, this, [this, key] {
    refused_.erase(key);
    last_error_.erase(key);
  });
}

void CertificateErrors::OnError(const BrowserWindow* window, const Error& error) {
  Error decision = error;
  if (error.isOverridable() && trusted_hosts_.count(error.url().host())) {
    decision.acceptCertificate();
    return;
  }
  decision.rejectCertificate();
  last_error_[window] =
      Problem{error.url(), error.type(), error.description(), error.isOverridable()};
}

void CertificateErrors::OnLoadRefused(BrowserWindow* window, const QUrl& url) {
  auto it = last_error_.find(window);
  if (it == last_error_.end() || it->second.url.host() != url.host() || !window->view()) return;
  const Problem problem = it->second;
  last_error_.erase(it);
  Refused refused{url, problem.overridable ? QString(kGoOnId) + "-" + NewKey() : QString()};
  refused_[window] = refused;
  const QString page = ErrorPage(url, CertificateProblem(problem.type, url.host()),
                                 problem.description, refused.go_on);
  // Not inside the engine's report: the failed load ends first.
  QPointer<BrowserWindow> target(window);
  QTimer::singleShot(0, this, [target, page, url] {
    if (target && target->view()) target->view()->setHtml(page, url);
  });
}

void CertificateErrors::OnUrlChanged(BrowserWindow* window, const QUrl& url) {
  auto it = refused_.find(window);
  if (it == refused_.end()) return;
  // Only the link of the page that is shown goes on, and only to where it was refused; leaving
  // the page forgets it.
  if (url.adjusted(QUrl::RemoveFragment) != it->second.url) {
    refused_.erase(it);
    return;
  }
  if (it->second.go_on.isEmpty() || url.fragment() != it->second.go_on) return;
  const QUrl address = it->second.url;
  refused_.erase(it);
  trusted_hosts_.insert(address.host());
  if (window->view()) window->view()->load(address);
}

}  // namespace ostrin_browser
