/*
 * Fetches one page at a time and shows it as text. Navigate drops the fetch under way, blanks the
 * pane and starts a request; its end leads to finished, which emits either DocumentComplete or
 * NavigateError. The current reply is held in m_reply, and a reply that is no longer the current
 * one is ignored.
 */
#include "shell/WebPane.h"

#include "platform/desktop/OpenUrl.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace {

bool fetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("file"));
}

} // namespace

WebPane::WebPane(QWidget *parent) : QTextBrowser(parent)
{
    // The browser must not follow links itself; the click still arrives as anchorClicked, and a
    // relative link is resolved against the page's address.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    m_net = new QNetworkAccessManager(this);
    m_net->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        desktop::openUrl(m_url.resolved(link).toString());
    });
}

WebPane::~WebPane() { stop(); }

void WebPane::stop()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // Cleared and disconnected before the abort, because abort emits finished at once and
        // would report an error for a page nobody awaits.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void WebPane::Navigate(const QString &address)
{
    stop();
    clear();
    const QString text = address.trimmed();
    m_url = text.isEmpty() ? QUrl() : QUrl::fromUserInput(text);
    if (text.isEmpty())
        return;
    if (!fetchable(m_url)) {
        const QUrl url = m_url;
        // Deferred to the event loop, with its own copy of the address, as m_url may have changed
        // by then.
        QTimer::singleShot(0, this, [this, url] { Q_EMIT NavigateError(url); });
        return;
    }
    QNetworkRequest request(m_url);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_net->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        // The abort ends the reply with an error, so an oversized page takes the NavigateError
        // path.
        if (received > maxPageSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void WebPane::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Cleared before any signal goes out, so a slot may call Navigate again.
    m_reply = nullptr;
    const QUrl url = m_url;
    if (reply->error() != QNetworkReply::NoError) {
        Q_EMIT NavigateError(url);
        return;
    }
    const QByteArray body = reply->read(maxPageSize);
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    const bool plain = type.startsWith(QLatin1String("text/plain"))
        || (type.isEmpty() && !Qt::mightBeRichText(QString::fromUtf8(body.left(1024))));
    // Goes by the byte order mark or the charset the page declares; an unknown charset falls back
    // to UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    const QString text = decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
    if (plain)
        setPlainText(text);
    else
        setHtml(text);
    Q_EMIT DocumentComplete(url);
}

QVariant WebPane::loadResource(int, const QUrl &)
{
    return QVariant(); // a page never reaches other files or addresses
}
