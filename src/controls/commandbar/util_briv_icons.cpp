// UtilBriv: icon folder, icon files per item and state, picture loading and the
// image caches.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <filesystem>
#include <system_error>

#include "controls/commandbar/mod_util_briv_bar.h"
#include "controls/commandbar/util_briv.h"
#include "platform/util/paths.h"
#include "controls/commandbar/util_briv_internal.h"
#include "platform/vb/error.h"

namespace controls {

using briv::Trim;

namespace {

// A path of this system for a folder or file named as stored.
QString Mapped(const QString& path) { return briv::Q(ModUtilBrivBar::MapeaRuta(briv::S(path))); }

// Paths are case-sensitive here, so the cache keys keep the letter case.
QString CacheKey(const QString& path) { return QStringLiteral("k") + path; }

// An empty path is refused up front, because the mapped form of an empty name says nothing about a
// folder.
bool IsDir(const QString& path) { return !path.isEmpty() && QFileInfo(Mapped(path)).isDir(); }

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

// Trims blanks and makes the folder end in a separator, so callers can append a file name
// directly. "C:\img" becomes "C:\img\", while "data/img" and the mixed "a\b/c" get a forward
// slash. An empty folder stays empty, which callers test as "no folder".
QString UtilBriv::NormalizeFolder(const QString& folder) {
    const QString f = Trim(folder);
    if (f.isEmpty()) return {};
    if (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))) return f;
    // A folder written the Windows way keeps its backslashes.
    const bool windowsForm = f.contains(QLatin1Char('\\')) && !f.contains(QLatin1Char('/'));
    return f + (windowsForm ? QLatin1Char('\\') : QLatin1Char('/'));
}

bool UtilBriv::FolderExists(const QString& folder) {
    const QString f = NormalizeFolder(folder);
    return !f.isEmpty() && IsDir(f);
}

// The path is worked out on the first call and kept for the life of the process, so a later change
// of the shipped folder has no effect here.
QString UtilBriv::ShippedIconFolder() {
    static const QString folder = briv::Q(platform::ShippedFolder("data/icons"));
    return folder;
}

// Takes the first folder that exists, in this order: the configured one, three subfolders beside
// the program, the shipped one. The last return is not checked for existence, so the result is a
// path in every case and a missing folder shows up later as icon files that are not found.
QString UtilBriv::ResolveIconFolder() const {
    if (FolderExists(mImageFolder)) return NormalizeFolder(mImageFolder);
    const QString program = briv::Q(ModUtilBrivBar::AgregarBarra(ModUtilBrivBar::CarpetaDelPrograma()));
    for (const char* sub : {"img_menu", "imagenes/img_menu", "images/img_menu"}) {
        const QString candidate = program + QLatin1String(sub);
        if (IsDir(candidate)) return candidate + QLatin1Char('/');
    }
    if (const QString shipped = ShippedIconFolder(); !shipped.isEmpty() && IsDir(shipped)) return shipped;
    return program + QStringLiteral("img_menu/");
}

// Remembers negative answers as well as positive ones. A file added or deleted after the first
// query keeps its old answer until ReleaseImageCaches runs. A hidden file counts as missing.
bool UtilBriv::FileExistsCached(const QString& path) const {
    if (path.isEmpty()) return false;
    const QString key = CacheKey(path);
    if (auto it = mFileExistsCache.constFind(key); it != mFileExistsCache.constEnd()) return *it;
    const QFileInfo info(Mapped(path));
    const bool exists = info.isFile() && !info.isHidden();
    mFileExistsCache.insert(key, exists);
    return exists;
}

// Tries the exact name first and then compares lower-cased names with the folder's listing. The
// callers in this file pass upper-case keys, so "VENTAS.png" finds "ventas.PNG" on a
// case-sensitive disk. The result carries the letter case of the matching entry, or is empty when
// nothing matches.
QString UtilBriv::FindFileNoCase(const QString& folder, const QString& name) const {
    const QString dir = WithSlash(Mapped(NormalizeFolder(folder)));
    if (FileExistsCached(dir + name)) return dir + name;
    auto it = folderListingCache_.constFind(dir);
    if (it == folderListingCache_.constEnd())
        it = folderListingCache_.insert(dir, QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot));
    const QString wanted = name.toLower();
    // FileExistsCached adds to a different cache during this loop, so the iterator into
    // folderListingCache_ stays valid.
    for (const QString& entry : *it)
        if (entry.toLower() == wanted && FileExistsCached(dir + entry)) return dir + entry;
    return {};
}

QString UtilBriv::NormalIconPath(const QString& folder, const QString& key) const {
    if (folder.isEmpty() || key.isEmpty()) return {};
    return FindFileNoCase(folder, key + QStringLiteral(".png"));
}

// Key "VENTAS" with state "Over" looks for "VENTAS_over.png", again without regard to letter case.
QString UtilBriv::StateIconPath(const QString& folder, const QString& key, const QString& state) const {
    if (folder.isEmpty() || key.isEmpty() || state.isEmpty()) return {};
    return FindFileNoCase(folder, key + QLatin1Char('_') + state.toLower() + QStringLiteral(".png"));
}

// Returns true when both dimensions are positive, and sets width and height to 0 for a missing
// file. An unreadable file is stored as 0 x 0, so it is not decoded again at the next paint.
bool UtilBriv::GetImageSizeCached(const QString& path, int& width, int& height) const {
    const QString key = CacheKey(path);
    if (auto it = mImageSizeCache.constFind(key); it != mImageSizeCache.constEnd()) {
        width = it->width();
        height = it->height();
        return width > 0 && height > 0;
    }
    width = height = 0;
    if (!FileExistsCached(path)) return false;
    QImageReader reader(Mapped(path));
    // The reader can often take the size from the header. The whole picture is decoded just when
    // the format cannot report its size that way.
    QSize size = reader.size();
    if (!size.isValid()) {
        const QImage image = reader.read();
        size = image.isNull() ? QSize(0, 0) : image.size();
    }
    if (!size.isValid()) size = QSize(0, 0);
    mImageSizeCache.insert(key, size);
    width = size.width();
    height = size.height();
    return width > 0 && height > 0;
}

// The target size is part of the key, so one file may be held at several sizes, for example with
// the suffixes "|42x21" and "|32x16". Proportions are not kept here: the caller passes a size
// already fitted. Failures are not stored in this cache.
QImage UtilBriv::GetScaledBitmapCached(const QString& path, int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    const QString key = CacheKey(path) + QLatin1Char('|') + QString::number(width) + QLatin1Char('x') +
                        QString::number(height);
    if (auto it = mScaledCache.constFind(key); it != mScaledCache.constEnd()) return *it;
    if (!FileExistsCached(path)) return {};
    const QImage source(Mapped(path));
    if (source.isNull()) return {};
    // With premultiplied alpha, smooth scaling does not bleed the colour of transparent pixels
    // into the icon's edges.
    QImage scaled = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) return {};
    mScaledCache.insert(key, scaled);
    return scaled;
}

// Lets Qt detect the format first, then retries a .png name with blanks trimmed and the PNG format
// given. The result is not cached, so each call reads the disk.
QImage UtilBriv::LoadPictureFile(const QString& path) {
    if (Trim(path).isEmpty()) return {};
    QImage picture(Mapped(path));
    if (!picture.isNull()) return picture;
    return PngToPicture(path);
}

QImage UtilBriv::PngToPicture(const QString& path) {
    if (!Trim(path).toLower().endsWith(QLatin1String(".png"))) return {};
    return QImage(Mapped(Trim(path)), "PNG");
}

// The caches are dropped together because they depend on each other: a kept listing or existence
// answer would hide a changed file even with the pictures gone.
void UtilBriv::ReleaseImageCaches() {
    mScaledCache.clear();
    mImageSizeCache.clear();
    mFileExistsCache.clear();
    folderListingCache_.clear();
}

// A disabled item, or any item of a disabled bar, takes its "dis" file. A usable item that is
// hovered or active takes its "over" file. When the state file is missing the normal icon stands
// in.
QString UtilBriv::CurrentIconFile(int i) const {
    if (!InUse(i)) return {};
    const bool usable = mEnabled[i] && mBarEnabled;
    if (!mIconDisFile[i].isEmpty() && !usable) return mIconDisFile[i];
    if (!mIconOverFile[i].isEmpty() && usable && (i == mHoverIndex || i == mActiveIndex)) return mIconOverFile[i];
    return mIconFile[i];
}

// Chooses the base icon by the item's tag, or by its position when the tag has none. The loaded
// picture and the icon drawing are cleared so that nothing of the former icon stays over the tile.
void UtilBriv::ShowBaseIcon(int i) {
    if (i < 0 || i > mCapacity) return;
    if (!mBaseIconsReady) CaptureBaseIcons();
    int slot = BaseIconIndex(mTag[i]);
    if (slot < 0) slot = i;
    mIconPicture[i] = QImage();
    if (static_cast<size_t>(i) >= elements_.size()) return;
    elements_[i].icon.picture = QImage();
    elements_[i].icon.drawing.clear();
    // A position past the base icons keeps the picture its tile had.
    if (slot <= 18) elements_[i].tile.picture = mBaseIcons[slot];
}

// Sets the item to icon mode when its file can be used and falls back to the base icon otherwise.
// A PNG keeps no picture here because PaintItemIcon draws it from the file through the scaled
// cache; other formats are loaded now and kept in mIconPicture.
void UtilBriv::LoadItemIcon(int i) {
    if (!InUse(i)) return;
    try {
        const QString file = Trim(mIconFile[i]);
        if (file.isEmpty() || !FileExistsCached(file)) {
            mIconMode[i] = false;
            ShowBaseIcon(i);
            return;
        }
        if (!file.toLower().endsWith(QLatin1String(".png"))) {
            const QImage picture = LoadPictureFile(file);
            if (picture.isNull()) {
                mIconMode[i] = false;
                ShowBaseIcon(i);
                return;
            }
            mIconPicture[i] = picture;
            mIconMode[i] = true;
        } else {
            mIconMode[i] = true;
            mIconPicture[i] = QImage();
        }
        if (static_cast<size_t>(i) < elements_.size()) {
            elements_[i].tile.picture = QImage();
            elements_[i].icon.picture = QImage();
        }
        // mIconMode must be set before this call, since PaintItemIcon returns at once for an item
        // that is not in icon mode.
        PaintItemIcon(i);
    } catch (...) {
        // This call comes before the fallback, so an exception it rethrows leaves without touching
        // the item.
        vb::RethrowIfUnwind();
        mIconMode[i] = false;
        ShowBaseIcon(i);
    }
}

void UtilBriv::ReloadItemIcon(int i) {
    if (!InUse(i)) return;
    const QString folder = ResolveIconFolder();
    const QString key = mTag[i].toUpper();
    mIconFile[i] = NormalIconPath(folder, key);
    mIconOverFile[i] = StateIconPath(folder, key, QStringLiteral("over"));
    mIconDisFile[i] = StateIconPath(folder, key, QStringLiteral("dis"));
    LoadItemIcon(i);
}

// Resolves the folder once for the whole pass. Hidden items get their file paths but load no
// picture.
void UtilBriv::RefreshIcons() {
    const QString folder = ResolveIconFolder();
    BeginUpdate();
    for (int i = 0; i < mCount; ++i) {
        const QString key = mTag[i].toUpper();
        mIconFile[i] = NormalIconPath(folder, key);
        mIconOverFile[i] = StateIconPath(folder, key, QStringLiteral("over"));
        mIconDisFile[i] = StateIconPath(folder, key, QStringLiteral("dis"));
        if (mVisible[i]) LoadItemIcon(i);
    }
    EndUpdate();
    // Comes after EndUpdate, because LayoutItems merely marks itself pending while an update is
    // open.
    LayoutItems();
}

}  // namespace controls
