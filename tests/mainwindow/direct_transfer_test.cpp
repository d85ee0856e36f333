// The list pop-up's direct transfers on a main window connected to a real server: viewing a
// remote file and a local upload.
#include "core/listing/ListingItem.h"
#include "core/listing/ViewFolder.h"
#include "core/queue/QueueModel.h"
#include "core/queue/QueueRunner.h"
#include "dialogs/TFrmExists.h"
#include "engine/TFtpClient.h"
#include "mainwindow/LocalFolderPane.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "tests/core/TransferTestFiles.h"
#include "tests/mainwindow/FormFixture.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"
#include "tests/support/gui/RecordingShell.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <sys/stat.h>

using testsupport::PyftpdlibServer;

namespace {

struct DirectTransferTest : FormFixture {
    PyftpdlibServer server;

    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        transfertest::writeFile(server.root() + "/v.txt", "to be viewed");
        createShown();
        TFtpClient& ftp = form->FtpClient(Side::Left);
        ftp.Host = server.host();
        ftp.Port = server.port();
        ftp.UserID = PyftpdlibServer::user();
        ftp.Password = PyftpdlibServer::password();
        ftp.TimeOut = 10000;
        ftp.Connect();
        ASSERT_TRUE(ftp.Connected());
        form->listing(Side::Left).attach(&ftp);
        SideState& state = form->side(Side::Left);
        state.LoggedIn = true;
        state.SiteAddress = "127.0.0.1";
        state.DataConnectionMode = dcmPassive;
        state.SideBusy = false;
        form->RefreshDirectory(&ftp, false);
        form->SetActiveSide(Side::Left);
    }

    // Compares the exact name with the model's rows and makes the first match the current row, the
    // one that View() then works on. It returns false when the name isn't listed, so it also
    // serves as a check that a refreshed listing shows a new file.
    bool focusRow(const QString& name)
    {
        RemoteListView* list = form->pane(Side::Left).list;
        for (int row = 0; row < list->rows()->rowCount(); ++row) {
            if (list->rows()->item(row).name == name) {
                list->setCurrentIndex(list->rows()->index(row, 0));
                return true;
            }
        }
        return false;
    }
};

}

TEST_F(DirectTransferTest, ViewDownloadsAPrivateCopyAndOpensIt)
{
    testsupport::RecordingShell shell;
    ASSERT_TRUE(focusRow("v.txt"));
    form->View();
    ASSERT_EQ(shell.files.size(), 1);
    const QString copy = shell.files[0];
    EXPECT_EQ(QFileInfo(copy).absolutePath() + "/", ViewFolder::privateTempFolder());
    EXPECT_EQ(transfertest::readFile(copy), "to be viewed");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(form->side(Side::Left).SideBusy);
    EXPECT_TRUE(form->pane(Side::Left).list->isEnabled());

    // A second view overwrites the first copy; "View" off starts the chosen viewer.
    transfertest::writeFile(server.root() + "/v.txt", "changed");
    settings().view = false;
    settings().fileViewer = "myviewer";
    form->View();
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, "myviewer");
    EXPECT_EQ(shell.started[0].arguments, QStringList{copy});
    EXPECT_EQ(transfertest::readFile(copy), "changed");
}

TEST_F(DirectTransferTest, ViewSaysSoWhenNoProgramOpensTheFile)
{
    testsupport::FakeUi ui;
    testsupport::RecordingShell shell;
    shell.succeed = false;
    ASSERT_TRUE(focusRow("v.txt"));
    form->View();
    ASSERT_EQ(shell.files.size(), 1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "No program could be started to open " + shell.files[0]);
    EXPECT_EQ(ui.messages[0].icon, QMessageBox::Critical);

    settings().view = false;
    settings().fileViewer = "no-such-viewer";
    form->View();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text, "Unable to start no-such-viewer to open " + shell.files[0]);
    EXPECT_FALSE(form->side(Side::Left).SideBusy);
}

TEST_F(DirectTransferTest, TheListKeepsTheFocusThroughAListingAndAView)
{
    testsupport::RecordingShell shell;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    RemoteListView* list = form->pane(Side::Left).list;
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);
    // While the list is disabled the focus must not reach a control of the other side.
    QList<QWidget*> focusDuring;
    RemoteListing& listing = form->listing(Side::Left);
    const auto treeEntry = listing.onEntry;
    listing.onEntry = [&](const ParsedListingLine& line) {
        focusDuring << QApplication::focusWidget();
        if (treeEntry)
            treeEntry(line);
    };
    form->RefreshDirectory(&form->FtpClient(Side::Left), false);
    ASSERT_FALSE(focusDuring.isEmpty());
    for (QWidget* w : focusDuring)
        EXPECT_TRUE(w && form->pane(Side::Left).paneWidget->isAncestorOf(w))
            << (w ? qPrintable(w->objectName()) : "none");
    EXPECT_EQ(QApplication::focusWidget(), list);

    ASSERT_TRUE(focusRow("v.txt"));
    form->View();
    EXPECT_EQ(QApplication::focusWidget(), list);

    // Where the user went meanwhile, the focus stays.
    QComboBox* otherPath = form->pane(Side::Right).pathBox;
    listing.onEntry = [&](const ParsedListingLine&) { otherPath->setFocus(); };
    form->RefreshDirectory(&form->FtpClient(Side::Left), false);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == otherPath || otherPath->isAncestorOf(focus));
}

// The folder is made directly on the server's disk after SetUp() has read the listing, so a second
// refresh is needed before its row can be focused.
TEST_F(DirectTransferTest, ViewOfAFolderDoesNothing)
{
    testsupport::RecordingShell shell;
    QDir(server.root()).mkdir("sub");
    form->RefreshDirectory(&form->FtpClient(Side::Left), false);
    ASSERT_TRUE(focusRow("sub"));
    form->View();
    EXPECT_TRUE(shell.files.isEmpty());
}

TEST_F(DirectTransferTest, LocalUploadGoesIntoTheCurrentFolderAndRelists)
{
    testsupport::FakeUi ui;
    QTemporaryDir local;
    transfertest::writeFile(local.filePath("up.bin"), QByteArray(100000, 'u'));
    // The answer is given before the click because the dialog opens and closes inside
    // UploadFile1Click(). The cast relies on that dialog being a QFileDialog.
    ui.answerDialog([&](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(local.filePath("up.bin"));
        return int(QDialog::Accepted);
    });
    form->UploadFile1Click();
    EXPECT_EQ(transfertest::readFile(server.root() + "/up.bin"), QByteArray(100000, 'u'));
    // up.bin wasn't in the listing read by SetUp(), so finding its row shows that the upload read
    // the folder again.
    EXPECT_TRUE(focusRow("up.bin"));
    EXPECT_FALSE(form->side(Side::Left).SideBusy);

    ui.answerDialog(QDialog::Rejected);
    form->UploadFile1Click();  // cancelled: nothing happens
}

TEST_F(DirectTransferTest, RemoteRowsDroppedOnTheOtherLocalListAreQueuedForDownloadThere)
{
    QTemporaryDir local;
    settings().downloadDirectory = local.path();
    form->item("ToolButton26")->trigger();  // the right pane shows its local folder
    RemoteListView* leftList = form->pane(Side::Left).list;
    ASSERT_TRUE(focusRow("v.txt"));
    leftList->selectionModel()->select(leftList->currentIndex(),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    EXPECT_FALSE(form->localListDragOver(Side::Left, leftList));  // its own pane's rows
    EXPECT_FALSE(form->localListDragOver(Side::Right, form->pane(Side::Right).list));
    EXPECT_TRUE(form->RlocalListDragOver(leftList));

    form->localListDragDrop(Side::Right, leftList);
    ASSERT_EQ(form->queue().size(), 1);
    const QueueEntry entry = form->queue().at(0);
    EXPECT_EQ(entry.source, form->side(Side::Left).CurrentDir + "v.txt");
    EXPECT_EQ(entry.target, QDir::cleanPath(local.path()) + "/v.txt");
    EXPECT_EQ(entry.direction, qdDownloadLeft);
    EXPECT_EQ(entry.kind, qkFile);

    form->FtpClient(Side::Left).Disconnect();
    EXPECT_FALSE(form->RlocalListDragOver(leftList));  // the side is no longer connected
}

TEST_F(DirectTransferTest, TheShownLocalListShowsADownloadedFileWithoutARefresh)
{
    QTemporaryDir local;
    settings().downloadDirectory = local.path();
    form->item("ToolButton26")->trigger();  // the right pane shows the download folder
    auto shown = [&] {
        QStringList names;
        for (const LocalFolderList::Row& row : form->localPane(Side::Right).list().rows())
            names << row.name;
        return names;
    };
    EXPECT_TRUE(shown().isEmpty());
    const QueueEntry entry{form->side(Side::Left).CurrentDir + "v.txt", local.filePath("v.txt"), "12", qkFile,
                           qdDownloadLeft};
    EXPECT_EQ(form->QueuedDownload(entry), runner::FileOutcome::Transferred);
    EXPECT_TRUE(waitUntil([&] { return shown() == QStringList({"v.txt"}); }, 5000)) << shown().join(',').toStdString();
}

TEST_F(DirectTransferTest, QueuedDownloadAsksWithTheDialogAndCountsTheFile)
{
    testsupport::FakeUi ui;
    QTemporaryDir local;
    const QString target = local.filePath("v.txt");
    transfertest::writeFile(target, "mine");
    settings().downloadDirectory = local.path();
    form->item("ToolButton26")->trigger();  // the right pane shows the download folder
    QString remoteSize;
    ui.answerDialog([&](QDialog* d) {
        remoteSize = static_cast<TFrmExists*>(d)->Rsize()->text();
        return int(faRename);
    });
    ui.answerInput(QString("renamed.txt"));
    const TransferTotals& totals = form->queueRunner().totals();
    const QueueEntry entry{form->side(Side::Left).CurrentDir + "v.txt", target, "12", qkFile, qdDownloadLeft};
    EXPECT_EQ(form->QueuedDownload(entry), runner::FileOutcome::Transferred);
    EXPECT_EQ(remoteSize, "12 bytes");
    ASSERT_EQ(ui.inputs.size(), 1);
    EXPECT_EQ(ui.inputs[0].title, "File Exists, Saving As");
    EXPECT_EQ(transfertest::readFile(local.filePath("renamed.txt")), "to be viewed");
    EXPECT_EQ(transfertest::readFile(target), "mine");
    EXPECT_EQ(totals.files, 1);
    EXPECT_EQ(totals.bytes, 12);
    // The shown local list follows the folder by itself, a moment after the file arrived.
    EXPECT_TRUE(waitUntil(
        [&] {
            return form->localPane(Side::Right).list().widget()->findItems("renamed.txt", Qt::MatchExactly).size() == 1;
        },
        5000));

    // Esc on the dialog skips the file.
    ui.answerDialog(QDialog::Rejected);
    EXPECT_EQ(form->QueuedDownload(entry), runner::FileOutcome::Skipped);
    EXPECT_EQ(totals.files, 1);
}
