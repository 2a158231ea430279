// SPDX-License-Identifier: MIT
#include "shelllink.h"

#include <QFile>
#include <QtEndian>

namespace {

// The shell link binary file format: a 76-byte header, then the optional parts
// its flags announce, in this order.
constexpr int headersize = 0x4c;
constexpr quint32 hasidlist = 0x1;
constexpr quint32 haslinkinfo = 0x2;
constexpr quint32 hasname = 0x4;
constexpr quint32 hasrelativepath = 0x8;
constexpr quint32 hasworkingdir = 0x10;
constexpr quint32 hasarguments = 0x20;
constexpr quint32 hasiconlocation = 0x40;
constexpr quint32 isunicode = 0x80;
constexpr quint32 haslocalbasepath = 0x1;     // in the link info's flags

class Reader
{
public:
    explicit Reader(const QByteArray &data) : data(data) {}

    bool ok() const { return good; }
    int position() const { return at; }
    void seek(int to) { good = good && to >= 0 && to <= data.size(); at = to; }
    void skip(int count) { seek(at + count); }

    template <typename T>
    T number()
    {
        if (!good || at + int(sizeof(T)) > data.size()) {
            good = false;
            return 0;
        }
        const T value = qFromLittleEndian<T>(data.constData() + at);
        at += sizeof(T);
        return value;
    }

    // A string of the string data part: a count of characters, then the characters.
    QString countedstring(bool unicode)
    {
        const int count = number<quint16>();
        const int bytes = unicode ? 2 * count : count;
        if (!good || at + bytes > data.size()) {
            good = false;
            return QString();
        }
        const char *start = data.constData() + at;
        at += bytes;
        // Some writers count a terminating null character too.
        QString text = unicode ? QString::fromUtf16(reinterpret_cast<const ushort *>(start), count)
                               : QString::fromLocal8Bit(start, count);
        return text.left(text.indexOf(QChar(0)));
    }

    QString terminated8(int offset) const
    {
        if (offset < 0 || offset >= data.size())
            return QString();
        return QString::fromLocal8Bit(data.constData() + offset);
    }

    QString terminated16(int offset) const
    {
        QString text;
        for (int index = offset; index + 1 < data.size(); index += 2) {
            const char16_t unit = qFromLittleEndian<quint16>(data.constData() + index);
            if (unit == 0)
                return text;
            text.append(QChar(unit));
        }
        return QString();
    }

private:
    const QByteArray &data;
    int at = 0;
    bool good = true;
};

// The link info part: where the target lies, as a local path.
QString readlinkinfo(Reader &reader)
{
    const int start = reader.position();
    const quint32 size = reader.number<quint32>();
    const quint32 infoheadersize = reader.number<quint32>();
    const quint32 flags = reader.number<quint32>();
    reader.number<quint32>();   // the volume ID's offset
    const quint32 basepath = reader.number<quint32>();
    reader.number<quint32>();   // the common network relative link's offset
    const quint32 suffix = reader.number<quint32>();
    QString target;
    if (infoheadersize >= 0x24) {
        const quint32 basepathunicode = reader.number<quint32>();
        const quint32 suffixunicode = reader.number<quint32>();
        if (flags & haslocalbasepath)
            target = reader.terminated16(start + basepathunicode) + reader.terminated16(start + suffixunicode);
    } else if (flags & haslocalbasepath) {
        target = reader.terminated8(start + basepath) + reader.terminated8(start + suffix);
    }
    reader.seek(start + size);
    return target;
}

}

ShellLink ShellLink::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ShellLink();
    const QByteArray data = file.readAll();
    Reader reader(data);
    if (reader.number<quint32>() != headersize)
        return ShellLink();
    reader.skip(16);    // the class ID
    const quint32 flags = reader.number<quint32>();
    reader.seek(0x3c);
    ShellLink link;
    link.showcommand = reader.number<qint32>();
    reader.seek(headersize);

    if (flags & hasidlist)
        reader.skip(reader.number<quint16>());
    if (flags & haslinkinfo)
        link.target = readlinkinfo(reader);
    const bool unicode = flags & isunicode;
    if (flags & hasname)
        link.description = reader.countedstring(unicode);
    if (flags & hasrelativepath)
        reader.countedstring(unicode);
    if (flags & hasworkingdir)
        link.workingfolder = reader.countedstring(unicode);
    if (flags & hasarguments)
        link.arguments = reader.countedstring(unicode);
    if (flags & hasiconlocation)
        reader.countedstring(unicode);
    return reader.ok() ? link : ShellLink();
}
