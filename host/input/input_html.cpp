// The HTML input: a Word HTML (or plain HTML) page read by the engine's
// topic writer as it is.
#include "host/build_driver/build_resource.h"
#include "host/input/input_procs.h"
#include "host/modbase_internal.h"
#include "host/engine/standard_procs.h"

using namespace modbase;

namespace {

const char* const kHtmlExtensions[] = {".htm", ".html", ".asp", ".aspx", ".php", nullptr};
const PageReader kHtmlReader = {IDS_INPUT_HTML_NAME, IDS_INPUT_HTML_FILTER, kHtmlExtensions};

}  // namespace

extern "C" LRESULT TSL_API InputHtmlProc(LPARAM, UINT message, WPARAM p1, LPARAM p2) {
  LRESULT answer = 0;
  if (AnswerPageReader(kHtmlReader, message, p1, p2, &answer)) return answer;
  if (message == EXTM_SCANINPUT) {
    const auto* request = reinterpret_cast<const ScanInputRequest*>(p2);
    if (request && request->path)
      ReportScanFailure(ExtractStylesFromHtml(request->path, request->headings, request->scratch));
  }
  return 0;
}
