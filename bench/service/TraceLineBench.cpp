#include "RatioReporter.h"

#include <TraceLog.h>

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

// The whole-body trace line of a station-list reply, written as the service client writes it:
// with the trace off it must cost next to nothing, since the body is then never converted.
namespace {

QByteArray stationListBody(int entries) {
    QByteArray body = "[";
    for (int i = 0; i < entries; ++i) {
        body += (i ? "," : "");
        body += R"({"ssinfo":{"kortnr":)" + QByteArray::number(10000 + i) +
                R"(,"vejnavn":"Søndergade 12","bynavn":"Ærøskøbing","segment":"Tolva"}})";
    }
    return body + "]";
}

void ignoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void writeBodyLine(benchmark::State& state, bool traceOn) {
    const QByteArray body = stationListBody(static_cast<int>(state.range(0)));
    setTraceLogEnabled(traceOn);
    const QtMessageHandler previous = qInstallMessageHandler(ignoreMessage);
    for (auto _ : state) {
        qCInfo(traceLog).noquote()
            << QStringLiteral("connectionDidFinishLoading status=%1 length=%2 data=%3")
                   .arg(200)
                   .arg(body.size())
                   .arg(QString::fromUtf8(body));
    }
    qInstallMessageHandler(previous);
    setTraceLogEnabled(false);
}

void BM_BodyLineTraceOff(benchmark::State& state) {
    writeBodyLine(state, false);
}

void BM_BodyLineTraceOn(benchmark::State& state) {
    writeBodyLine(state, true);
}

} // namespace

BENCHMARK(BM_BodyLineTraceOff)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodyLineTraceOn)->Arg(200000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarksWithRatios(
        argc, argv, {{"BM_BodyLineTraceOff/200000", "BM_BodyLineTraceOn/200000", "<= 0.01"}});
}
