#pragma once
// A web pane that shows a page as rich text: the page is fetched with
// QNetworkAccessManager and shown by QTextBrowser, so no script runs and
// nothing the page refers to (pictures, style sheets, frames) is loaded.
// Links open in the desktop's browser (http, https and file only).
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class WebPane : public QTextBrowser {
    Q_OBJECT
public:
    explicit WebPane(QWidget *parent = nullptr);
    ~WebPane() override;

    // Shows the page at the address (a bare host name is taken as http).
    // The empty address leaves the pane blank. An address that is not http,
    // https or file, or a page that cannot be fetched, is a navigation error.
    void Navigate(const QString &address);
    QUrl currentAddress() const { return m_url; }

    // A page larger than this is not shown (a navigation error).
    static constexpr qint64 maxPageSize = 2 * 1024 * 1024;

Q_SIGNALS:
    // The page at the address could not be shown; always after Navigate has returned.
    void NavigateError(const QUrl &url);
    // The page is shown.
    void DocumentComplete(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void finished(QNetworkReply *reply);
    void stop();

    QNetworkAccessManager *m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
};
