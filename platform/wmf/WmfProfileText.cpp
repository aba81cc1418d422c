/*
 * Turns a profile into XML text and builds a profile back from such text. Save collects everything
 * through the public interfaces before it fills the caller's string, so a failure leaves that
 * string untouched. Load copies the text within a length limit and feeds it to a token loop, which
 * creates the profile at the root element and adds one stream for each stream element.
 * CAttributeReader gathers attribute errors in one flag, which the element readers test once at
 * the end. The writer and the readers must agree on attribute names and counts, or saved text will
 * no longer load.
 */
#include "WmfProfileText.h"

#include "WmfProfile.h"
#include "WmfText.h"
#include "objbase.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <optional>

namespace {

const QString kRoot = QStringLiteral("wmprofile");
const QString kStream = QStringLiteral("stream");

QString ToQt(const std::u16string& text)
{
  return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string FromQt(QStringView text)
{
  return std::u16string(text.utf16(), text.utf16() + text.size());
}

QString GuidText(REFGUID guid)
{
  char text[GUID_STRING_LENGTH];
  QzGuidToString(guid, text);
  return QString::fromLatin1(text);
}

// The major version sits in the upper 16 bits: WMT_VER_8_0 is 0x00080000 and is written as 8.
// ReadRoot shifts it back.
WORD ShortVersion(WMT_VERSION version)
{
  return WORD(DWORD(version) >> 16);
}

// Writes seven common attributes, then five for video or four for audio. ReadStream checks these
// totals, so a new attribute has to be added in both places and to the totals there.
void WriteStream(QXmlStreamWriter& xml, const SWmfStreamInfo& stream)
{
  xml.writeEmptyElement(kStream);
  xml.writeAttribute("kind", stream.IsVideo() ? "video" : "audio");
  xml.writeAttribute("number", QString::number(stream.number));
  xml.writeAttribute("name", ToQt(stream.name));
  xml.writeAttribute("connection", ToQt(stream.connection));
  xml.writeAttribute("bitrate", QString::number(stream.bitrate));
  xml.writeAttribute("bufferwindow", QString::number(stream.bufferWindow));
  xml.writeAttribute("codec", GuidText(stream.subtype));
  if (stream.IsVideo()) {
    xml.writeAttribute("width", QString::number(stream.width));
    xml.writeAttribute("height", QString::number(stream.height));
    xml.writeAttribute("frametime", QString::number(stream.frameTime));
    xml.writeAttribute("quality", QString::number(stream.quality));
    xml.writeAttribute("keyframespacing", QString::number(stream.keyFrameSpacing));
  } else {
    xml.writeAttribute("channels", QString::number(stream.channels));
    xml.writeAttribute("samplerate", QString::number(stream.sampleRate));
    xml.writeAttribute("blockalign", QString::number(stream.blockAlign));
    xml.writeAttribute("bitspersample", QString::number(stream.bitsPerSample));
  }
}

// Reads the attributes of one element; every value must be present and in range.
class CAttributeReader {
public:
  explicit CAttributeReader(const QXmlStreamAttributes& attributes) : mAttributes(attributes) {}

  // Turns false at the first bad attribute and stays false, so callers can read a whole element
  // before testing it.
  bool Ok() const { return mOk; }

  // Parses as unsigned 64-bit first, so that an oversized value is seen before it is narrowed:
  // 65536 for a WORD is refused instead of becoming 0. A negative number fails to parse, also for
  // the signed types. The second range test protects the cast when a caller passes a limit larger
  // than the type holds.
  template <typename TNumber>
  TNumber Number(const char* name, unsigned long long limit = std::numeric_limits<TNumber>::max())
  {
    bool ok = false;
    unsigned long long value = Text(name).toULongLong(&ok, 10);
    if (!ok || value > limit || value > (unsigned long long)std::numeric_limits<TNumber>::max()) {
      mOk = false;
      return 0;
    }
    return TNumber(value);
  }

  // The limit counts UTF-16 units, and text of exactly that length is accepted.
  std::u16string Wide(const char* name, size_t limit)
  {
    QStringView text = Text(name);
    if (size_t(text.size()) > limit) {
      mOk = false;
      return {};
    }
    return FromQt(text);
  }

  GUID Guid(const char* name)
  {
    GUID guid = GUID_NULL;
    QByteArray text = Text(name).toLatin1();
    if (!QzGuidFromString(text.constData(), &guid))
      mOk = false;
    return guid;
  }

  // Tells a missing attribute, which is an error, from an empty one, which is allowed here and
  // suits an empty name. The view points into the attribute list and must not outlive it.
  QStringView Text(const char* name)
  {
    QString key = QString::fromLatin1(name);
    if (!mAttributes.hasAttribute(key)) {
      mOk = false;
      return {};
    }
    return mAttributes.value(key);
  }

private:
  // Held by reference: the list must live as long as the reader. The element readers keep to this
  // by creating the reader as a local.
  const QXmlStreamAttributes& mAttributes;
  bool mOk = true;
};

std::optional<SWmfStreamInfo> ReadStream(const QXmlStreamAttributes& attributes)
{
  CAttributeReader read(attributes);
  SWmfStreamInfo stream;
  // The kind comes first because it decides which further attributes are read and how many are
  // expected.
  QStringView kind = read.Text("kind");
  if (kind == u"video")
    stream.type = WMMEDIATYPE_Video;
  else if (kind == u"audio")
    stream.type = WMMEDIATYPE_Audio;
  else
    return std::nullopt;
  stream.number = read.Number<WORD>("number");
  stream.name = read.Wide("name", SWmfStreamInfo::kMaxNameLength);
  stream.connection = read.Wide("connection", SWmfStreamInfo::kMaxNameLength);
  stream.bitrate = read.Number<DWORD>("bitrate");
  stream.bufferWindow = read.Number<DWORD>("bufferwindow");
  stream.subtype = read.Guid("codec");
  if (stream.IsVideo()) {
    stream.width = read.Number<LONG>("width");
    stream.height = read.Number<LONG>("height");
    stream.frameTime = read.Number<REFERENCE_TIME>("frametime");
    stream.quality = read.Number<DWORD>("quality");
    stream.keyFrameSpacing = read.Number<LONGLONG>("keyframespacing");
  } else {
    stream.channels = read.Number<WORD>("channels");
    stream.sampleRate = read.Number<DWORD>("samplerate");
    stream.blockAlign = read.Number<WORD>("blockalign");
    stream.bitsPerSample = read.Number<WORD>("bitspersample");
  }
  // All expected names were found and XML forbids a repeated attribute, so an equal count proves
  // that there are no unknown ones. Video has 7 + 5 = 12, audio 7 + 4 = 11. The range checks of
  // IsValid come last, on the complete record.
  if (!read.Ok() || attributes.size() != (stream.IsVideo() ? 12 : 11) || !stream.IsValid())
    return std::nullopt;
  return stream;
}

CWmfProfile* ReadRoot(const QXmlStreamAttributes& attributes)
{
  CAttributeReader read(attributes);
  WORD version = read.Number<WORD>("version");
  std::u16string name = read.Wide("name", SWmfStreamInfo::kMaxNameLength);
  std::u16string description = read.Wide("description", CWmfProfile::kMaxDescriptionLength);
  // A version of 9 becomes 0x00090000 and matches WMT_VER_9_0, while 5 matches none of the four
  // and is refused.
  auto full = WMT_VERSION(DWORD(version) << 16);
  if (!read.Ok() || attributes.size() != 3 || (full != WMT_VER_4_0 && full != WMT_VER_7_0 &&
                                               full != WMT_VER_8_0 && full != WMT_VER_9_0))
    return nullptr;
  auto* profile = new (std::nothrow) CWmfProfile(full);
  if (profile) {
    profile->SetNameText(name);
    profile->SetDescriptionText(description);
  }
  return profile;
}

// Reads the document; NULL for anything but one root with stream children and white space.
CWmfProfile* ReadDocument(QXmlStreamReader& xml)
{
  // Owned by this function until it is returned at the end of the document; the other way out
  // releases it.
  CWmfProfile* profile = nullptr;
  bool closed = false;
  while (!xml.atEnd()) {
    QXmlStreamReader::TokenType token = xml.readNext();
    bool accepted = true;
    switch (token) {
    case QXmlStreamReader::StartDocument:
    case QXmlStreamReader::Comment:
      break;
    // Indentation between elements arrives as character tokens, and Save's formatted output
    // contains it.
    case QXmlStreamReader::Characters:
      accepted = xml.isWhitespace();
      break;
    case QXmlStreamReader::StartElement:
      if (!profile && !closed && xml.name() == kRoot && xml.namespaceUri().isEmpty())
        accepted = (profile = ReadRoot(xml.attributes())) != nullptr;
      else if (profile && !closed && xml.name() == kStream) {
        std::optional<SWmfStreamInfo> stream = ReadStream(xml.attributes());
        accepted = stream && profile->Add(*stream);
      } else
        accepted = false;
      break;
    // The end of a stream sets this to false and the end of the root sets it to true, so the last
    // end tag decides.
    case QXmlStreamReader::EndElement:
      closed = xml.name() == kRoot;
      break;
    case QXmlStreamReader::EndDocument:
      accepted = closed;
      break;
    // Refuses the remaining tokens, among them document type declarations, entity references,
    // processing instructions and the Invalid token that reports malformed XML.
    default:
      accepted = false;
      break;
    }
    // Leaves the token loop, not just the switch, and so reaches the release below.
    if (!accepted)
      break;
    if (token == QXmlStreamReader::EndDocument)
      return profile;
  }
  if (profile)
    profile->Release();
  return nullptr;
}

} // namespace

HRESULT CWmfProfileText::Save(IWMProfile* profile, std::u16string* text)
{
  if (!profile || !text)
    return E_POINTER;
  WMT_VERSION version;
  // One unit longer than the longest description, for the terminator. The name is read into the
  // same buffer.
  WCHAR buffer[CWmfProfile::kMaxDescriptionLength + 1];
  DWORD length = DWORD(std::size(buffer));
  std::u16string name;
  std::u16string description;
  DWORD count = 0;
  HRESULT result = profile->GetVersion(&version);
  // The length returned counts the terminator, which is left out of the string. Each step runs
  // only if the earlier ones succeeded, so the first error is the one returned.
  if (SUCCEEDED(result) && SUCCEEDED(result = profile->GetName(buffer, &length)))
    name.assign(buffer, length - 1);
  // The previous call replaced the capacity with the length of the name, so it has to be set
  // again.
  length = DWORD(std::size(buffer));
  if (SUCCEEDED(result) && SUCCEEDED(result = profile->GetDescription(buffer, &length)))
    description.assign(buffer, length - 1);
  if (SUCCEEDED(result))
    result = profile->GetStreamCount(&count);
  if (FAILED(result))
    return result;

  QString out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartElement(kRoot);
  xml.writeAttribute("version", QString::number(ShortVersion(version)));
  xml.writeAttribute("name", ToQt(name));
  xml.writeAttribute("description", ToQt(description));
  for (DWORD i = 0; i < count; ++i) {
    IWMStreamConfig* config = nullptr;
    SWmfStreamInfo stream;
    // ReadInfo also validates the stream, so one outside the limits makes the whole save fail. The
    // configuration is released before the result is tested, which covers both outcomes.
    if (SUCCEEDED(result = profile->GetStream(i, &config))) {
      result = CWmfStreamConfig::ReadInfo(config, &stream);
      config->Release();
    }
    if (FAILED(result))
      return result;
    WriteStream(xml, stream);
  }
  xml.writeEndElement();
  *text = FromQt(out);
  return S_OK;
}

HRESULT CWmfProfileText::Load(const WCHAR* text, IWMProfile** profile)
{
  if (!profile)
    return E_POINTER;
  *profile = nullptr;
  std::u16string copy;
  // When the copy fails, a null text gives E_POINTER and other text, such as one over the limit,
  // gives E_INVALIDARG.
  if (!WmfCopyText(text, kMaxTextLength, &copy))
    return text ? E_INVALIDARG : E_POINTER;
  QXmlStreamReader xml(ToQt(copy));
  CWmfProfile* loaded = ReadDocument(xml);
  if (!loaded)
    return E_INVALIDARG;
  *profile = loaded;
  return S_OK;
}
