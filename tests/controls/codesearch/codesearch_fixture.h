// The code-search box hosted in a window of its own over the demo database:
// a code field on the form, one inside a frame and one on a tab page, each
// with its Tag; the host copies the handed-back code into the field that
// opened the box and hides the box, as the item windows do.
#pragma once

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/code_search_fields.h"
#include "controls/codesearch/tag.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"

namespace codesearchtest {

using controls::codesearch::BusquedaCodigo;
using controls::codesearch::PonTag;
using controls::codesearch::TagDe;

class ConBusqueda : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        form_ = std::make_unique<QWidget>();
        form_->setObjectName("frmPrueba");
        form_->resize(800, 600);
        campoForm = Campo(form_.get(), "txtCodigo", "Quendaril", QRect(20, 10, 120, 19));
        marco = new QFrame(form_.get());
        marco->setGeometry(20, 60, 400, 120);  // twips 300, 900
        campoMarco = Campo(marco, "txtPais", "TA_PAISES", QRect(10, 4, 120, 19));  // twips 150, 60
        tabs = new QTabWidget(form_.get());
        tabs->setGeometry(20, 200, 500, 300);
        auto* pagina = new QWidget;
        tabs->addTab(pagina, "General");
        campoTab = Campo(pagina, "txtFecha", "FECHA", QRect(8, 8, 80, 19));
        box = new BusquedaCodigo(form_.get());
        box->hide();
        QObject::connect(box, &BusquedaCodigo::CodigoSeleccionado, [this] {
            recibidos.push_back(box->codigo);
            if (ultimo) ultimo->setText(QString::fromStdString(platform::text::Trim(box->codigo)));
            box->hide();
        });
        form_->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        form_.reset();
        ConBaseDeDatos::TearDown();
    }

    static QLineEdit* Campo(QWidget* padre, const char* nombre, const std::string& tag, QRect r) {
        auto* c = new QLineEdit(padre);
        c->setObjectName(nombre);
        c->setGeometry(r);
        controls::codesearch::PonTag(*c, tag);
        return c;
    }

    // What the host does on a key-up in a code field.
    void TeclaArriba(QLineEdit& campo, int keyCode, const std::string& texto) {
        campo.setText(QString::fromStdString(texto));
        ultimo = &campo;
        box->SetgConnString(db_.connectionString());
        box->Buscar = texto;
        controls::codesearch::ConfigurarBusquedaCodigo(*box, campo, keyCode, "0");
    }

    std::vector<std::string> Lineas() const {
        std::vector<std::string> r;
        for (int i = 0; i < box->LstBusqueda->count(); ++i) r.push_back(box->DescripcionDeLinea(i));
        return r;
    }
    std::string Texto() const { return box->TxtBusqueda->text().toStdString(); }

    std::unique_ptr<QWidget> form_;
    QLineEdit* campoForm = nullptr;
    QLineEdit* campoMarco = nullptr;
    QLineEdit* campoTab = nullptr;
    QFrame* marco = nullptr;
    QTabWidget* tabs = nullptr;
    QLineEdit* ultimo = nullptr;
    BusquedaCodigo* box = nullptr;
    std::vector<std::string> recibidos;
};

}  // namespace codesearchtest
