// The pathway footer's markup and CSS rules.
#include "common/text/text_compare.h"
#include "plugins/output/modtrail/pathway_writer.h"

#include <cstdio>
#include <cstring>

#include "common/helpdata/build_context_text.h"
#include "common/helpdata/footer_class.h"
#include "common/text/xml_attributes_text.h"
#include "host/records/builtin_types.h"
#include "plugins/output/modtrail/modtrail_string_ids.h"
#include "plugins/output/modtrail/pathway_record.h"
#include "interfaces/record_flags.h"

namespace modtrail {

namespace {

// Ancestor chains come from the build's own tree; the cap only guards the
// walk against a damaged one.
constexpr int kMaxAncestors = 256;

// Text escaped for markup. The mark in front keeps FormatXmlAttributes from
// cutting leading blanks, which a separator such as " > " needs.
std::string Escaped(const char* text, size_t size) {
  const std::string value(text, strnlen(text, size));
  std::string out = XmlAttributesText("|%s", value.c_str());
  if (!out.empty() && out[0] == '|') out.erase(0, 1);
  return out;
}

template <size_t N>
std::string Escaped(const char (&field)[N]) {
  return Escaped(field, N);
}

std::string Escaped(const std::string& text) { return Escaped(text.c_str(), text.size()); }

std::string StyledSpan(const std::string& markup, bool bold, bool italic) {
  if (!bold && !italic) return markup;
  std::string style;
  if (bold) style += "font-weight:bold;";
  if (italic) style += "font-style:italic;";
  return "<span style=\"" + style + "\">" + markup + "</span>";
}

// Blanks of the separator become no-break spaces, so the browser keeps
// them around the links.
std::string SeparatorMarkup(const PathwayData& pathway) {
  if (!pathway.sep[0]) return "";
  std::string markup;
  for (const char c : Escaped(pathway.sep)) {
    if (c == ' ') {
      markup += "&#160;";
    } else {
      markup += c;
    }
  }
  return StyledSpan(markup, (pathway.attr & PATHWAY_SEPARATOR_BOLD) != 0,
                    (pathway.attr & PATHWAY_SEPARATOR_ITALIC) != 0);
}

std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// An output path in URL form relative to the output folder. Topic pages
// may carry their full path; the output folder in front is left out.
std::string OutputUrl(const BuildContext* context, const char* path, size_t size) {
  std::string url = Slashed(std::string(path, strnlen(path, size)));
  const RecordNode* global = context->globalProperties;
  if (!global) return url;
  const GlobalPropertiesData* settings = RecordData<GlobalPropertiesData>(global);
  std::string root = Slashed(std::string(settings->src, strnlen(settings->src, sizeof settings->src)));
  if (!root.empty() && root.back() != '/') root += '/';
  if (!root.empty() && url.size() > root.size() &&
      StartsWithNoCase(url, root)) {
    url.erase(0, root.size());
  }
  return url;
}

// The link from the page being written to another file of the output: the
// file's name when both lie in one folder (as topic pages mostly do), and
// otherwise a path that climbs out of the page's folders first.
std::string LinkFromPage(const BuildContext* context, const std::string& target) {
  if (target.find(':') != std::string::npos) return target;  // a URL or a drive path
  const RecordNode* topic = context->currentTopic;
  const std::string page =
      OutputUrl(context, RecordData<TopicRecord>(topic)->file, sizeof(TopicRecord::file));
  size_t common = 0;  // length of the folders both share, with their slashes
  for (size_t i = 0; i < page.size() && i < target.size() && page[i] == target[i]; ++i) {
    if (page[i] == '/') common = i + 1;
  }
  std::string link;
  for (size_t i = common; i < page.size(); ++i) {
    if (page[i] == '/') link += "../";
  }
  return link + target.substr(common);
}

void ReportNoLinkStyles() {
  tslplugin::Report(REPORT_WARNING, IDS_PATHWAY_NO_LINK_STYLES);
}

// The paragraph's rule from the placement's own style records, and the
// link rules from its bread-crumb-trail record, once per placement.
void AddPathwayStyles(RecordNode* owner, const std::string& className, BuildContext* context) {
  RecordNode* trail = FindPropertyOf(owner, REC_BREAD_CRUMB_TRAIL);
  if (!trail || !context->services.AddStyleToCss) return;
  const std::string selector = "." + className;
  context->services.AddStyleToCss(context, nullptr, (selector + "Para").c_str(), owner);
  if (context->noLinkStyles) {
    ReportNoLinkStyles();
    return;
  }
  RecordHandler* handler = Table() && Table()->GetRecordHandlerPntr
                               ? Table()->GetRecordHandlerPntr(REC_BREAD_CRUMB_TRAIL)
                               : nullptr;
  for (const char* state : {":link", ":active", ":hover", ":visited"}) {
    RecordNode* css =
        context->services.AddStyleToCss(context, nullptr, (selector + state).c_str(), nullptr);
    if (css && handler) {
      SendRecordMessage(handler, trail, RECM_ADDCSS, reinterpret_cast<WPARAM>(css),
                        reinterpret_cast<LPARAM>(context));
    }
  }
}

std::string TrailMarkup(const BuildContext* context, const std::string& className,
                        const std::string& separator) {
  const RecordNode* topic = context->currentTopic;
  std::string trail = Escaped(RecordData<TopicRecord>(topic)->title);
  const RecordNode* ancestor = topic->parent;
  for (int depth = 0; ancestor && depth < kMaxAncestors; ancestor = ancestor->parent, ++depth) {
    if (ancestor->type != REC_TOPIC) continue;
    const TopicRecord* data = RecordData<TopicRecord>(ancestor);
    const std::string link = "<a class=\"" + Escaped(className) + "\" href=\"" +
                             Escaped(LinkFromPage(context, OutputUrl(context, data->file, sizeof data->file))) + "\">" +
                             Escaped(data->title) + "</a>" + separator;
    if (trail.size() + link.size() > kTrailChars) break;
    trail.insert(0, link);
  }
  return trail;
}

std::string BandColor(RecordNode* owner) {
  const RecordNode* watermark = FindPropertyOf(owner, REC_WATERMARK);
  if (!watermark || !(watermark->flags & BKCOLOR_CHOSEN)) return "";
  const COLORREF color = RecordData<WatermarkData>(watermark)->color;
  if (color == kNoColor) return "";
  char text[32];
  snprintf(text, sizeof text, " bgcolor=\"#%02X%02X%02X\"", GetRValue(color), GetGValue(color),
           GetBValue(color));
  return text;
}

// The picture copied into the build's image folder, or a no-break space
// when there is none (or it cannot be copied) so the band keeps its row.
std::string PictureMarkup(const PathwayData& pathway, BuildContext* context) {
  if (!pathway.src[0] || !context->services.CopyFileToOutput) return "&#160;";
  char url[1024];
  snprintf(url, sizeof url, "%s", pathway.src);
  if (!context->services.CopyFileToOutput(context, url, context->imageFolder)) return "&#160;";
  std::string markup =
      "<img src=\"" + Escaped(LinkFromPage(context, OutputUrl(context, url, sizeof url))) + "\"";
  if (pathway.alt[0]) markup += " alt=\"" + Escaped(pathway.alt) + "\"";
  return markup + EmptyElementEnd(context);
}

}  // namespace

std::string PathwayClass(const RecordNode* pageStyle) {
  return FooterClassName(pageStyle, "Pathway");
}

void WritePathway(RecordNode* owner, const RecordNode* pageStyle, BuildContext* context) {
  RecordNode* record = FindPropertyOf(owner, REC_PATHWAY);
  if (!record || !context || !context->services.WriteToHtmlFile) return;
  const RecordNode* topic = context->currentTopic;
  if (!topic || topic->type != REC_TOPIC) return;
  const PathwayData& pathway = *RecordData<PathwayData>(record);
  const std::string className = PathwayClass(pageStyle);
  if (!(owner->flags & RECORD_USED)) {
    owner->flags |= RECORD_USED;
    AddPathwayStyles(owner, className, context);
  }

  std::string markup = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"" +
                       BandColor(owner) + "><tr><td width=\"100%\">";
  markup += PictureMarkup(pathway, context);
  markup += "</td></tr><tr><td width=\"100%\"><p class=\"" + Escaped(className) + "Para\">";
  if (pathway.text[0]) {
    markup += StyledSpan(Escaped(pathway.text), (pathway.attr & PATHWAY_PREFIX_BOLD) != 0,
                         (pathway.attr & PATHWAY_PREFIX_ITALIC) != 0);
  }
  markup += TrailMarkup(context, className, SeparatorMarkup(pathway));
  markup += "</p></td></tr></table>\r\n";
  context->services.WriteToHtmlFile(context, markup.c_str());
}

}  // namespace modtrail
