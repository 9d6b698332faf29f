/*
 * Checks how a window's status bar and icon are prepared, against a real test database and real Qt
 * widgets. The status bar tests set the session and database globals, call ConfiguraBarraEstado,
 * then read the panels back by key and count the register rows it left in V_TA_Cajas. The globals
 * must be set before a bar's first call, since that call fixes all but the message. The icon tests
 * depend on the process's current folder instead.
 */
#include "session/window_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <string>

#include "config_fixture.h"
#include "controls/commandbar/util_briv.h"
#include "session/startup_values.h"

namespace {

using session::BarraEstado;

class BarraDeEstado : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        versionAntes_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.2.15"));
        auto& db = database::gDBPrincipal();
        db.gServidor = "SRV01";
        db.gDBName = "EMPRESA";
        db.gUsuario = "EMPRESA";
        // Other users read V_TA_Cajas through its SS_ synonym, which the demo
        // schema does not carry.
        db.gEsAdmin = true;
        database::gUsuarioSistema() = "ADMIN";
        session::gCaja = "1";
        // Leaves '1' as the sole register, so the row counts in the tests show exactly what a call
        // inserted.
        Ejecuta("DELETE FROM V_TA_Cajas");
        Ejecuta("INSERT INTO V_TA_Cajas (IDCAJAS, DESCRIPCION) VALUES ('1', 'CAJA 1')");
        barra_ = BarraEstado::Estandar();
        // The expected panel widths add up to 1000, so at this width each share is also its size
        // in pixels.
        barra_->resize(1000, 24);
    }
    void TearDown() override {
        // The fixture owns the bar; deleting the null pointer is harmless if SetUp stopped before
        // creating it.
        delete barra_;
        session::gCaja.clear();
        // The version belongs to the whole process, so later tests would otherwise see 3.2.15.
        QCoreApplication::setApplicationVersion(versionAntes_);
        ConBaseDeDatos::TearDown();
    }
    // The panel is dereferenced unchecked, so the key must be one the bar has.
    std::string Texto(const char* clave) const { return barra_->Panel(QLatin1String(clave))->text().toStdString(); }
    std::string Ayuda(const char* clave) const { return barra_->Panel(QLatin1String(clave))->toolTip().toStdString(); }

    BarraEstado* barra_ = nullptr;
    QString versionAntes_;
};

TEST_F(BarraDeEstado, FirstCallFillsThePanelsAndTheirWidths) {
    ASSERT_EQ(barra_->CantidadPaneles(), 7);
    session::ConfiguraBarraEstado(*barra_, "");
    EXPECT_EQ(Texto("SERVER"), "Srv: SRV01");
    EXPECT_EQ(Texto("BASEDEDATOS"), "Db: EMPRESA");
    EXPECT_EQ(Texto("USUARIO"), "Uid: ADMIN");
    EXPECT_EQ(Texto("CAJA"), "1 CAJA 1");
    EXPECT_EQ(Texto("VERSION"), "V.3.2.15");
    EXPECT_EQ(Texto("MENSAJE"), "");
    for (const char* clave : {"SERVER", "BASEDEDATOS", "USUARIO", "CAJA"}) EXPECT_EQ(Ayuda(clave), Texto(clave)) << clave;

    // Each panel its share of the bar; one narrower than its text (the
    // version here) as wide as the text, so that it is read whole.
    const int anchos[] = {50, 150, 150, 150, 100, 100, 300};
    for (int i = 1; i <= 7; ++i) {
        QLabel* p = barra_->Panel(i);
        const int texto = p->fontMetrics().horizontalAdvance(p->text());
        // Four pixels of slack decide whether the share is enough: a 90 pixel text in a 100 pixel
        // panel keeps 100, while one of 98 needs 102 and must widen it.
        if (texto + 4 <= anchos[i - 1]) EXPECT_EQ(p->width(), anchos[i - 1]) << "panel " << i;
        else EXPECT_GE(p->contentsRect().width(), texto) << "panel " << i;
    }
    // Proves that the widening case really occurred, whatever font the station uses.
    EXPECT_GT(barra_->Panel(1)->width(), 50);
    EXPECT_EQ(barra_->Panel(6)->text().toStdString(), QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    // Register '1' already existed, so the call must not insert it again.
    EXPECT_EQ(Contar("V_TA_Cajas"), 1);

    // A second call only changes the message.
    database::gDBPrincipal().gServidor = "OTRO";
    database::gUsuarioSistema() = "PEPE";
    session::ConfiguraBarraEstado(*barra_, "Grabando...");
    EXPECT_EQ(Texto("MENSAJE"), "Grabando...");
    EXPECT_EQ(Texto("SERVER"), "Srv: SRV01");
    EXPECT_EQ(Texto("USUARIO"), "Uid: ADMIN");
}

TEST_F(BarraDeEstado, SqlLoginWhenNoApplicationUserAndRegisterOneWhenEmpty) {
    database::gUsuarioSistema().clear();
    session::gCaja.clear();
    session::ConfiguraBarraEstado(*barra_, "Listo");
    EXPECT_EQ(Texto("USUARIO"), "Uid: EMPRESA");
    // The default register is written back to the global, not just shown in the panel.
    EXPECT_EQ(session::gCaja, "1");
    EXPECT_EQ(Texto("CAJA"), "1 CAJA 1");
    EXPECT_EQ(Texto("MENSAJE"), "Listo");
}

TEST_F(BarraDeEstado, MissingRegisterIsInsertedRightAlignedAndQuoted) {
    // The register of the launch string as the fixed-width column keeps it.
    session::gCaja = "   7";
    session::ConfiguraBarraEstado(*barra_, "");
    // The blanks are part of the key: "CAJA " followed by "   7" gives four blanks before the 7.
    EXPECT_EQ(Contar("V_TA_Cajas", "IDCAJAS = '   7' AND DESCRIPCION = 'CAJA    7'"), 1);
    EXPECT_EQ(Texto("CAJA"), "   7 CAJA    7");

    // An apostrophe in the register reaches the table as written.
    BarraEstado* otra = BarraEstado::Estandar();
    session::gCaja = "O'K";
    // A new bar is needed because barra_ is already filled and would ignore the changed register.
    session::ConfiguraBarraEstado(*otra, "");
    EXPECT_EQ(Contar("V_TA_Cajas", "IDCAJAS = 'O''K' AND DESCRIPCION = 'CAJA O''K'"), 1);
    EXPECT_EQ(otra->Panel(QStringLiteral("CAJA"))->text().toStdString(), "O'K CAJA O'K");
    delete otra;
}

TEST_F(BarraDeEstado, ABarWithoutSomePanelsFillsTheOthers) {
    BarraEstado corta;
    corta.AgregarPanel(QStringLiteral("SERVER"));
    corta.AgregarPanel(QStringLiteral("MENSAJE"));
    session::ConfiguraBarraEstado(corta, "Hola");
    // Keys are found without regard to case: "server" reaches the panel added as "SERVER".
    EXPECT_EQ(corta.Panel(QStringLiteral("server"))->text().toStdString(), "Srv: SRV01");
    EXPECT_EQ(corta.Panel(QStringLiteral("MENSAJE"))->text().toStdString(), "Hola");
    // Panel numbers start at 1, so a null third panel shows that the call added none of the
    // missing ones.
    EXPECT_EQ(corta.Panel(3), nullptr);
}

// The icon from "brivola.ico" of the current folder when the window has none.
TEST(IconoFormulario, IconFileOfTheCurrentFolderOnlyWhenTheWindowHasNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    QDialog sinIcono;
    session::ConfiguraIconoFormulario(sinIcono);
    EXPECT_TRUE(sinIcono.windowIcon().isNull());

    QImage imagen(16, 16, QImage::Format_ARGB32);
    imagen.fill(Qt::red);
    // The format is given explicitly because Qt would otherwise choose the writer from the .ico
    // suffix.
    ASSERT_TRUE(imagen.save(dir.filePath(QStringLiteral("brivola.ico")), "PNG"));
    QDialog conArchivo;
    session::ConfiguraIconoFormulario(conArchivo);
    EXPECT_FALSE(conArchivo.windowIcon().isNull());

    QDialog propio;
    QImage verde(16, 16, QImage::Format_ARGB32);
    verde.fill(Qt::green);
    propio.setWindowIcon(QIcon(QPixmap::fromImage(verde)));
    // An equal cache key afterwards means the same icon is still set, not a lookalike.
    const qint64 clave = propio.windowIcon().cacheKey();
    session::ConfiguraIconoFormulario(propio);
    EXPECT_EQ(propio.windowIcon().cacheKey(), clave);

    // The current folder is shared by the process and dir is deleted on return, so it must be
    // restored.
    QDir::setCurrent(antes);
}

TEST(IconoFormulario, SideBarHasNoStyleBarAndStaysUnchanged) {
    session::gEstiloBarras = 0;
    QDialog v;
    auto* barra = new controls::UtilBriv(&v);
    barra->setObjectName(QStringLiteral("UtilBriv1"));
    barra->ApplyColorStyle(3);
    session::ConfiguraIconoFormulario(v);
    EXPECT_EQ(barra->Theme(), 3);
    // An invalid QVariant means the property is neither declared by the class nor added
    // dynamically.
    EXPECT_FALSE(barra->property("StyleBar").isValid());
}

}  // namespace
