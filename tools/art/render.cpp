// Renders the hand-written SVG artwork to PNGs and draws a contact sheet to inspect the results.
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Exit code 2 marks a malformed command line, apart from the 1 that render and sheet return when a
// file cannot be read or written.
int usage()
{
    std::fputs("usage: zettlix-art render IN.svg OUT.png WIDTH HEIGHT\n"
               "       zettlix-art sheet OUT.png ZOOM IMAGE.png...\n",
               stderr);
    return 2;
}

int render(const QString &in, const QString &out, int width, int height)
{
    QSvgRenderer svg(in);
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(in));
        return 1;
    }
    // The fresh image is filled with transparency first, so any area the SVG leaves unpainted
    // stays transparent in the PNG.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole SVG is drawn into the full WIDTH by HEIGHT rectangle.
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    // Painting happens in the premultiplied format, and the result is converted to plain ARGB32
    // before it is written.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// Every picture is shown twice, on a light and on a dark tile, so that stray backgrounds and
// outlines that vanish on one of them are seen; ZOOM enlarges pixel by pixel to judge
// crispness.
int sheet(const QString &out, int zoom, const QStringList &files)
{
    const int pad = 10;
    const int label = 16;
    QList<QImage> images;
    int cell = 0;
    for (const QString &file : files) {
        QImage image(file);
        if (image.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        image.setDevicePixelRatio(1); // "@2x" files load at ratio 2; show them pixel for pixel
        images.append(image);
        // Cell is the largest zoomed side over all images, so every tile has the same size; for
        // example, 16x16 and 32x24 at zoom 2 give a cell of 64.
        cell = std::max({cell, image.width() * zoom, image.height() * zoom});
    }
    // Two squares and three gaps across, and one square plus two gaps and the label row down; with
    // cell 64 a tile is 158 by 100.
    const int tileW = 2 * cell + 3 * pad;
    const int tileH = cell + 2 * pad + label;
    // The sheet holds as many tiles per row as fit in 1600 pixels, but always at least one.
    const int columns = std::max(1, 1600 / tileW);
    // This is a rounded-up division: 23 images in 10 columns need 3 rows.
    const int rows = (int(images.size()) + columns - 1) / columns;
    QImage sheetImage(columns * tileW, rows * tileH, QImage::Format_RGB32);
    sheetImage.fill(QColor(0xd0, 0xd0, 0xd0));
    QPainter painter(&sheetImage);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (int i = 0; i < images.size(); ++i) {
        const int x = (i % columns) * tileW;
        const int y = (i / columns) * tileH;
        // QImage::scaled defaults to fast transformation, so each source pixel becomes a
        // zoom-by-zoom block.
        const QImage big = images[i].scaled(images[i].size() * zoom);
        const QRect light(x + pad, y + pad, cell, cell);
        const QRect dark(x + 2 * pad + cell, y + pad, cell, cell);
        painter.fillRect(light, QColor(0xf5, 0xf5, 0xf5));
        painter.fillRect(dark, QColor(0x30, 0x34, 0x3c));
        painter.drawImage(light.topLeft(), big);
        painter.drawImage(dark.topLeft(), big);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + pad, y + pad + cell, tileW - 2 * pad, label),
                         Qt::AlignLeft | Qt::AlignVCenter, QFileInfo(files[i]).fileName());
    }
    painter.end();
    return sheetImage.save(out, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is built, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("render"))
        return render(args[2], args[3], args[4].toInt(), args[5].toInt());
    if (args.size() >= 5 && args[1] == QLatin1String("sheet"))
        return sheet(args[2], std::max(1, args[3].toInt()), args.mid(4));
    return usage();
}
