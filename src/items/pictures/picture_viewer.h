// FrmImgNew, "Ver imagen": one picture file in a sizable window, fitted to the
// window, centred, never enlarged beyond its own size.
#pragma once

#include <QDialog>
#include <QImage>

#include <string>

namespace items::imagenes {

class CajaImagen;

class FrmImgNew : public QDialog {
public:
    explicit FrmImgNew(QWidget* parent = nullptr);

    // The picture's path as the article stores it, relative or absolute.
    std::string pImagen;

    // The caption becomes the path; the file (resolved under the program
    // folder) is loaded and fitted. A step that fails goes to the error box
    // under "Load": retry runs it again, ignore goes on, abort ends the load;
    // the window still opens with what was loaded.
    void Form_Load();
    // Each activation fits the picture again.
    void Form_Activate();
    // The surface takes the whole window and the picture is fitted into it.
    void Form_Resize();

    CajaImagen* Picture1 = nullptr;
    QImage Image1;  // the loaded picture

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
};

// Shows the picture of a stored path in the viewer, modally; nothing for an
// empty path.
void MuestraVisor(const std::string& Ruta, QWidget* Padre = nullptr);

}  // namespace items::imagenes
