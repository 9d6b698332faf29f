// The quick-creation code dialog: accepting hands the trimmed code back,
// cancelling hands nothing, a blank code cannot be accepted; its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "items/quickcreate/frm_art_alta.h"

namespace {

using items::quickcreate::FrmArtAlta;

TEST(FrmArtAlta, AceptaElCodigoRecortadoOCancela) {
    struct Caso {
        const char* tecleado;
        bool acepta;     // Aceptar clicked, else Cancelar
        bool habilitado; // Aceptar can be clicked
        bool pAceptar;
        const char* codigo;
    };
    for (const Caso& c : {Caso{" 7791234567890 ", true, true, true, "7791234567890"},
                          Caso{"A-100", false, true, false, ""},
                          Caso{"   ", true, false, false, ""}}) {
        FrmArtAlta d;
        QTest::keyClicks(d.txtCodigo, c.tecleado);
        EXPECT_EQ(d.cmdAceptar->isEnabled(), c.habilitado) << c.tecleado;
        (c.acepta ? d.cmdAceptar : d.cmdCancelar)->click();
        EXPECT_EQ(d.pAceptar, c.pAceptar) << c.tecleado;
        EXPECT_EQ(d.CodArtNuevo, c.codigo) << c.tecleado;
        EXPECT_EQ(d.result(), c.pAceptar ? QDialog::Accepted : QDialog::Rejected) << c.tecleado;
    }
    // Enter in the code accepts it.
    FrmArtAlta d;
    QTest::keyClicks(d.txtCodigo, "KIT-CANASTA");
    QTest::keyClick(d.txtCodigo, Qt::Key_Return);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.CodArtNuevo, "KIT-CANASTA");
}

TEST(FrmArtAlta, Imagen) {
    FrmArtAlta d;
    d.DesdeConsulta = true;
    d.txtCodigo->setText("7791234567890");
    d.show();
    QApplication::processEvents();
    const QString carpeta = QString::fromUtf8(QUENDARIL_BUILD_DIR "/window_pictures/");
    QDir().mkpath(carpeta);
    EXPECT_TRUE(d.grab().toImage().save(carpeta + "FrmArtAlta.png", "PNG"));
    d.hide();
}

}  // namespace
