// The demo articles' pictures, drawn here, in the default picture folder of
// the data folder ("Imagenes/ImagenesWeb/") with their thumbnail cache: 101 a
// JPEG, 102 a GIF under the ".jpg" name the suite gives every picture, 103 a
// bitmap. Existing pictures are kept; their thumbnails are made again.
#pragma once

#include <QByteArray>
#include <QImage>

namespace app {

void EscribeImagenesDemo();

// The pictures of the printed vouchers: the tax authority's "AFIP.PNG" and
// "ARCA.PNG" in the data folder, the company's "logo.jpg" beside the demo
// articles' pictures. Existing ones are kept.
void EscribeImagenesComprobantes();

// The picture as a GIF (its colours reduced to a palette of at most 256).
QByteArray ComoGif(const QImage& imagen);

}  // namespace app
