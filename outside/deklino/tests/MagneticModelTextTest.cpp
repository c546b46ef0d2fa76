// The installed coefficient file as other editors save it, and damaged (the table of
// testsupport/DamagedText.h): each reads as the published file, its model's name beyond ASCII
// included; one with a Ctrl-Z or a NUL inside it is refused, naming the file and the line,
// where a Ctrl-Z after the first rows gave a model of degree 1 as though it were the whole. The
// dialog tells the refusal and computes with the built-in model.
#include "foundation/Folders.h"
#include "outside/deklino/DeklinoDlg.h"
#include "outside/deklino/MagneticModel.h"
#include "platform/core/Path.h"
#include "platform/ui/ModalHook.h"
#include "testsupport/DamagedText.h"
#include "testsupport/TempDrives.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MagneticModelTextBadInput, EachEditorsTextLoadsAndACtrlZOrNulIsRefusedWithItsLine)
{
    QFile published(QString(SUITE_SOURCE_DIR) + "/outside/deklino/tests/WMM2025.COF");
    ASSERT_TRUE(published.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(published.readAll()).split('\n', Qt::SkipEmptyParts);
    lines[0].replace("WMM-2025", QString::fromUtf8("\xC3\x85sg\xC3\xA5rd-2025"));
    const CString path = GetSettingsFolder() + CMagneticModel::INSTALLED_COF_NAME;
    const CMagneticModel builtIn;
    for (const DamagedText::Case& c : DamagedText::Cases(lines))
    {
        SCOPED_TRACE(c.what);
        QFile file(LinuxPathFromWindows(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        CMagneticModel model;
        const bool loaded = model.LoadCof(path);
        if (c.refusedLine == 0)
        {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(model.GetRefusal().IsEmpty()) << model.GetRefusal().GetString();
            EXPECT_EQ(model.GetName(), "\xC5sg\xE5rd-2025");
            EXPECT_EQ(model.GetDegree(), 12);
            EXPECT_EQ(model.GetG(12, 12), builtIn.GetG(12, 12));
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(DamagedText::TellsRefusal(model.GetRefusal(), path, c));
        EXPECT_EQ(model.GetName(), builtIn.GetName());

        // The user's road: the dialog opens on the installed file, says why it is not used, and
        // computes with the whole built-in model.
        ModalHook::Reset();
        ModalHook::AnswerMessageBox(IDOK);
        CDeklinoDlg dialog;
        int degree = 0;
        ModalHook::AnswerDialogOf<CDeklinoDlg>([&degree](CDeklinoDlg* d) {
            degree = d->GetModel().GetDegree();
            return IDCANCEL;
        });
        dialog.DoModal();
        EXPECT_EQ(degree, 12);
        ASSERT_GE(ModalHook::Shown().size(), 1u);
        EXPECT_EQ(ModalHook::Shown()[0].kind, MODAL_RECORD::MessageBox);
        EXPECT_TRUE(DamagedText::TellsRefusal(ModalHook::Shown()[0].text, path, c));
    }
}
