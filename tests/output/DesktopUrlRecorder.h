#pragma once
// Stands in for the desktop's handler of file URLs while it lives: what
// QDesktopServices::openUrl is asked to open with a "file" URL is noted here
// instead of starting a program. The handler is unset when it goes.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class DesktopUrlRecorder : public QObject {
    Q_OBJECT
public:
    DesktopUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};
