// Conversions between the program's GBK bytes and Qt's Unicode strings. Every
// byte-to-QString conversion of the host goes through here.
#pragma once

#include "platform/text.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>

namespace platform::qt {

inline QString ToQ(std::string_view gbk)
{
    const std::string utf8 = GbkToUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline TextValue FromQ(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return Utf8ToGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The model keeps "\r\n" line breaks; Qt's text widgets keep "\n". Lone "\r" and
// lone "\n" pass unchanged in both directions.
inline QString ModelToWidgetText(std::string_view gbk)
{
    QString s = ToQ(gbk);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

inline TextValue WidgetToModelText(const QString& s)
{
    QString out;
    out.reserve(s.size() + s.count(QLatin1Char('\n')));
    for (QChar ch : s) {
        if (ch == QLatin1Char('\n'))
            out += QStringLiteral("\r\n");
        else
            out += ch;
    }
    return FromQ(out);
}

// A 0x00BBGGRR colour of the program.
inline QColor FromBgr(std::int64_t bgr)
{
    const auto v = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// The program's 0x00BBGGRR form of a colour.
inline std::int64_t ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// A 0xAARRGGBB colour of the skinned labels.
inline QColor FromArgb(std::int64_t argb)
{
    const auto v = static_cast<std::uint32_t>(argb);
    return QColor(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF),
                  static_cast<int>((v >> 24) & 0xFF));
}

inline QByteArray ToQBytes(const ByteSet& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace platform::qt
