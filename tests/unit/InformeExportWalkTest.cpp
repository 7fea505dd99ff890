// The walk of an export's nodes, fed by the fake pull reader from small XML files as `wevtutil`
// writes them and as they go wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "informe/ExportWalk.h"
#include "tests/fake/FakeEventExport.h"
#include "tests/fake/FakeXmlNodes.h"

namespace noctara::informe {
namespace {

using sys::ExportReading;

// One event as a collector writes it: the System part, insertion strings, the rendered message.
std::string Event(const std::string& computer, int record, const std::string& text) {
  return "<Event xmlns='http://schemas.microsoft.com/win/2004/08/events/event'><System><Provider "
         "Name='NoctaraQLM'/><EventID Qualifiers='0'>1</EventID><Level>4</Level><Task>0</Task><TimeCreated "
         "SystemTime='2026-10-05T17:00:00.0000000Z'/><EventRecordID>" +
         std::to_string(record) + "</EventRecordID><Correlation/><Execution ProcessID='0' ThreadID='0'/><Computer>" +
         computer + "</Computer><Security/></System><EventData><Data>" + text +
         "</Data></EventData><RenderingInfo Culture='es-ES'><Message>" + text +
         "</Message><Keywords><Keyword>Clásico</Keyword></Keywords></RenderingInfo></Event>\r\n";
}

struct Walked {
  ExportReading reading;
  std::vector<sys::ExportedEvent> events;
};

Walked Walk(const std::string& xml) {
  fake::FakeEventExport eventExport;
  eventExport.exports["e.xml"].xml = xml;
  Walked walked;
  walked.reading = eventExport.ReadExport("e.xml", [&](sys::XmlPullReader& nodes, const std::string& root) {
    return WalkEvents(nodes, root, [&](const sys::ExportedEvent& event) { walked.events.push_back(event); });
  });
  return walked;
}

TEST(InformeExportWalk, EveryPartTheReportReadsOfAnEvent) {
  const Walked walked = Walk(
      "<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- wevtutil -->\r\n<Eventos>"
      "<Event><System><Provider Name='NoctaraQLM' Guid='{0}'/><EventID Qualifiers='0'>7</EventID><Level>3</Level>"
      "<TimeCreated SystemTime='2026-10-05T17:00:00.1234567Z'/><EventRecordID>4294967296</EventRecordID>"
      "<Computer>AULA1-PC01.escuela.local</Computer><Unknown><Deep><Level>9</Level></Deep></Unknown></System>"
      "<EventData><Data>Servicio &amp; &lt;orden&gt;</Data><Data/><Data><![CDATA[a<b]]></Data></EventData>"
      "<RenderingInfo><Message>Mensaje\r\n</Message><Level>Advertencia</Level></RenderingInfo></Event>"
      // Forwarded without its insertion strings: the rendered message stands in for them.
      "<Event><System><Provider Name='NoctaraQLM'/></System><RenderingInfo><Message>Mensaje\r\n</Message>"
      "</RenderingInfo></Event>"
      "</Eventos>\r\n");
  ASSERT_EQ(walked.reading, ExportReading::Whole);
  ASSERT_EQ(walked.events.size(), 2u);
  const sys::ExportedEvent& event = walked.events.front();
  EXPECT_EQ(event.provider, "NoctaraQLM");
  EXPECT_EQ(event.eventId, 7u);
  EXPECT_EQ(event.level, 3u) << "the rendered level's words, and a Level deeper down, are not the level";
  EXPECT_EQ(event.systemTime, "2026-10-05T17:00:00.1234567Z");
  EXPECT_EQ(event.recordId, 4294967296u);
  EXPECT_EQ(event.computer, "AULA1-PC01.escuela.local");
  EXPECT_EQ(event.data, (std::vector<std::string>{"Servicio & <orden>", "", "a<b"}));
  EXPECT_EQ(event.message, "") << "read only where there are no insertion strings";
  EXPECT_TRUE(walked.events.back().data.empty());
  EXPECT_EQ(walked.events.back().message, "Mensaje\r\n");
}

TEST(InformeExportWalk, EventsUnderAnyRootOrNoneAndWhatIsNoExport) {
  const std::string two = Event("PC1", 1, "uno") + Event("PC2", 2, "dos");
  const struct {
    const char* what;
    std::string xml;
    ExportReading reading;
    std::size_t events;  // handed over before the reading ended
  } cases[] = {
      {"the root wevtutil is told to write", "<Eventos>\r\n" + two + "</Eventos>\r\n", ExportReading::Whole, 2},
      {"a root of another name", "<Registro>" + two + "</Registro>", ExportReading::Whole, 2},
      {"no root at all", two, ExportReading::Whole, 2},
      {"an export of nothing", "<Eventos>\r\n</Eventos>", ExportReading::Whole, 0},
      {"rows, not events", "<Tabla><Fila>1</Fila></Tabla>", ExportReading::NotAnExport, 0},
      {"text beside the events", "<Eventos>" + Event("PC1", 1, "uno") + "hola" + "</Eventos>",
       ExportReading::NotAnExport, 1},
      {"a second root", "<Eventos></Eventos><Eventos></Eventos>", ExportReading::NotAnExport, 0},
      {"an event broken inside", "<Eventos>" + Event("PC1", 1, "uno") + "<Event><System></Event></Eventos>",
       ExportReading::Malformed, 1},
      {"an unknown entity", "<Eventos>" + Event("PC1", 1, "&nada;") + "</Eventos>", ExportReading::Malformed, 0},
      {"cut off in its middle", "<Eventos>" + Event("PC1", 1, "uno") + "<Event><Sys", ExportReading::CutOff, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Walked walked = Walk(c.xml);
    EXPECT_EQ(walked.reading, c.reading);
    EXPECT_EQ(walked.events.size(), c.events);
  }
}

TEST(InformeExportWalk, NothingIsHandedOverOnceTheReadingIsAbandoned) {
  fake::FakeXmlNodes nodes(fake::NodesOfXml("<Eventos>" + Event("PC1", 1, "uno") + "</Eventos>"));
  nodes.abandoned = true;
  int handed = 0;
  EXPECT_EQ(WalkEvents(nodes, "Eventos", [&](const sys::ExportedEvent&) { ++handed; }), ExportReading::Stalled);
  EXPECT_EQ(handed, 0);
}

}  // namespace
}  // namespace noctara::informe
