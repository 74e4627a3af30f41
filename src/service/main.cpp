// tlx5v2: the service utility. Lists the users of the workstation and the environment and writes
// the status file; it reads no command line.

#include "foundation/DepPolicy.h"
#include "platform/QtGermanTexts.h"
#include "service/Service.h"
#include "ui/MessageBox.h"
#include "ui/QtMessageBox.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    foundation::DisableDepPolicy();
    QApplication app(argc, argv);
    platform::installGermanQtTexts(app); // without Debian's translations Qt's own texts stay English
    ui::QtMessageBox boxes;
    ui::setMessageBox(&boxes);
    ui::setDefaultTitle(QStringLiteral("tlx5v2"));
    {
        service::Service service;
        service.Edit();
    }
    ui::setMessageBox(nullptr);
    return 0;
}
