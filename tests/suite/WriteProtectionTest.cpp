// A database file whose permission bits keep it from being written (the file, its owner, its folder)
// is read as it is by every user, the superuser too, by whom these tests run: each write of the
// modules is refused naming the file and the cause, and the files stay byte for byte.

#include "suite/SuiteTest.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PayData.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534; // Debian's "nobody"
const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions Writable = ReadOnly | QFile::WriteOwner;
const QFile::Permissions WritableFolder
    = ReadOnly | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
const QFile::Permissions ReadOnlyFolder = ReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

void own(const QString& path, uid_t user, gid_t group)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString();
}

enum Step { Import, Transfer, Book };
enum State { FileReadOnly, OtherOwner, FolderReadOnly };

class WriteProtectionTest : public suitetest::SuiteTest {
protected:
    struct Case {
        Step step;
        QString file;
        State state;
    };

    void SetUp() override
    {
        SuiteTest::SetUp();
        // The year and the payment-import file each in a folder of its own, so that either folder can
        // be write protected alone.
        yearFolder = folder.filePath("Finanz");
        remitexFolder = folder.filePath("Zahlungen");
        ASSERT_TRUE(QDir().mkdir(yearFolder));
        ASSERT_TRUE(QDir().mkdir(remitexFolder));
        yearFile = yearFolder + "/" + QFileInfo(files[1]).fileName();
        ASSERT_TRUE(QFile::copy(files[1], yearFile));
        remitexFile = testsupport::copyDemoModules(suitetest::demoFiles(), remitexFolder).value(1);
        suite::DemoRemitexWriter::writePaymentFile(remitexFolder);
        openBooks();
    }
    void TearDown() override
    {
        module->Terminate();
        SuiteTest::TearDown();
    }
    void openBooks()
    {
        if (module)
            module->Terminate();
        suite->DatabaseOpen(yearFile);
        ASSERT_EQ(suite->FinanceEngine()->DatabaseName(), yearFile);
        module = std::make_shared<suite::RemitexModule>();
        module->setInterface(suite);
        module->DatabaseOpen(remitexFile);
        ASSERT_TRUE(module->DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
    }
    void import()
    {
        ui.answer("RemitexImportFile", {{"Path", remitexFolder + "/" + suite::DemoRemitexWriter::PaymentFileName}});
        int options = 0;
        module->ImportJournal()->Import(options);
    }
    void transfer()
    {
        ui.answer("RemitexTransfer", {});
        int options = 0;
        module->ImportJournal()->Transfer(options);
    }
    void book()
    {
        ui.answer("RemitexBook", {{"Tag", "RX Dezember"}});
        module->PayData()->Book();
    }
    // The error a write raised, or else the message box it showed last.
    QString refusal(const std::function<void()>& write)
    {
        const qsizetype shown = boxes.shown().size();
        try {
            write();
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), value::err::DatabaseReadOnly);
            return e.description();
        }
        return boxes.shown().size() > shown ? boxes.shown().last().request.text : QString();
    }

    // Each case in turn: the steps before its own are made on writable files; its file is kept from
    // writing as its state says, its step refused naming the file and the cause, and both files stay
    // byte for byte; then the file is writable again. At the end the booking goes through.
    void refusedInTurn(const QList<Case>& cases)
    {
        const std::function<void()> steps[] = {[&] { import(); }, [&] { transfer(); }, [&] { book(); }};
        int done = Import; // the steps before it were made on writable files
        for (const auto& c : cases) {
            SCOPED_TRACE(
                QString("%1, %2, %3").arg(c.step).arg(QFileInfo(c.file).fileName()).arg(c.state).toStdString());
            for (; done < c.step; ++done)
                steps[done]();
            const QString folderOfFile = QFileInfo(c.file).absolutePath();
            QString cause;
            switch (c.state) {
            case FileReadOnly:
                ASSERT_TRUE(QFile::setPermissions(c.file, ReadOnly));
                cause = "die Datei ist schreibgeschützt. Heben Sie den Schreibschutz auf";
                break;
            case OtherOwner:
                own(c.file, Nobody, Nobody);
                cause = "die Datei gehört dem Benutzer \"nobody\", und Sie haben kein Schreibrecht für sie. Lassen "
                        "Sie sich das Schreibrecht für die Datei geben";
                break;
            case FolderReadOnly:
                ASSERT_TRUE(QFile::setPermissions(folderOfFile, ReadOnlyFolder));
                cause = "ihr Ordner \"" + folderOfFile
                    + "\" kann nicht geschrieben werden. Geben Sie den Ordner zum Schreiben frei";
                break;
            }
            // The year's connection is opened with the books: it is opened on the protected file.
            openBooks();
            const QByteArray yearBefore = testsupport::fileBytes(yearFile);
            const QByteArray remitexBefore = testsupport::fileBytes(remitexFile);

            EXPECT_EQ(refusal(steps[c.step]),
                "Die Datenbank \"" + c.file + "\" kann nicht geändert werden: " + cause
                    + " und wiederholen Sie den Vorgang.");
            EXPECT_TRUE(testsupport::fileBytes(yearFile) == yearBefore);
            EXPECT_TRUE(testsupport::fileBytes(remitexFile) == remitexBefore);

            ASSERT_TRUE(QFile::setPermissions(c.file, Writable));
            if (c.state == OtherOwner)
                own(c.file, ::geteuid(), ::getegid());
            ASSERT_TRUE(QFile::setPermissions(folderOfFile, WritableFolder));
            openBooks();
        }
        for (; done < Book; ++done)
            steps[done]();
        // Writable again, the last write goes through.
        EXPECT_EQ(refusal([&] { book(); }), "4 Zahlungen verbucht, Total 5'059.80.");
    }

    QString yearFolder;
    QString remitexFolder;
    QString yearFile;
    QString remitexFile;
    std::shared_ptr<suite::RemitexModule> module;
};

// Each write of the payment import and of its booking, on a file kept from writing by its bits or
// by those of its folder: refused, naming the file and why, whichever file of the write it is.
TEST_F(WriteProtectionTest, EveryWriteToAProtectedFileIsRefusedNamingTheFileAndTheCause)
{
    refusedInTurn({
        {Import, remitexFile, FileReadOnly},
        {Import, remitexFile, FolderReadOnly},
        {Transfer, remitexFile, FileReadOnly},
        {Book, remitexFile, FileReadOnly},
        {Book, remitexFile, FolderReadOnly},
        {Book, yearFile, FileReadOnly},
        {Book, yearFile, FolderReadOnly},
    });
}

// The same for a file that belongs to another user.
TEST_F(WriteProtectionTest, EveryWriteToAFileOfAnotherUserIsRefusedNamingTheFileAndTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes the superuser";
    refusedInTurn({
        {Import, remitexFile, OtherOwner},
        {Transfer, remitexFile, OtherOwner},
        {Book, yearFile, OtherOwner},
    });
}

} // namespace
