// The plot under the window for a text that is an Integral or a Derived:
// the integrand from the engine's own values, with the integral's area
// shaded or the derivative's tangent drawn.
"use strict";

const plotFigure = document.getElementById("plot");
const plotCanvas = document.getElementById("plot-canvas");
const plotCaption = document.getElementById("plot-caption");

function formatNumber(v) {
  return Number.isInteger(v) ? String(v) : v.toPrecision(6).replace(/\.?0+(e|$)/, "$1");
}

// The y range to show: every finite sample, 0 for the integral's base line,
// a margin above and below.
function yRangeOf(plot) {
  const ys = plot.ys.filter((y) => y !== null && Number.isFinite(y));
  if (plot.kind === "integral") ys.push(0);
  if (ys.length === 0) return null;
  let low = Math.min(...ys);
  let high = Math.max(...ys);
  if (low === high) [low, high] = [low - 1, high + 1];
  const margin = (high - low) * 0.08;
  return [low - margin, high + margin];
}

// `plot` from the worker, or null to hide the figure.
function showPlot(plot) {
  const range = plot && yRangeOf(plot);
  plotFigure.hidden = !range;
  if (!range) return;
  const scale = window.devicePixelRatio || 1;
  const width = Math.round(plotCanvas.clientWidth * scale);
  const height = Math.round(plotCanvas.clientHeight * scale);
  plotCanvas.width = width;
  plotCanvas.height = height;
  const g = plotCanvas.getContext("2d");
  const [x0, x1] = [plot.xs[0], plot.xs[plot.xs.length - 1]];
  const px = (x) => ((x - x0) / (x1 - x0)) * width;
  const py = (y) => height - ((y - range[0]) / (range[1] - range[0])) * height;

  g.lineWidth = scale;
  g.strokeStyle = "#a08070";
  g.beginPath();
  if (range[0] < 0 && range[1] > 0) g.moveTo(0, py(0)), g.lineTo(width, py(0));
  if (x0 < 0 && x1 > 0) g.moveTo(px(0), 0), g.lineTo(px(0), height);
  g.stroke();

  const runs = [];
  let run = [];
  plot.xs.forEach((x, i) => {
    const y = plot.ys[i];
    if (y === null || !Number.isFinite(y)) {
      if (run.length) runs.push(run);
      run = [];
    } else run.push([px(x), py(y)]);
  });
  if (run.length) runs.push(run);

  if (plot.kind === "integral") {
    g.fillStyle = "rgb(224 0 0 / 0.35)";
    for (const r of runs) {
      g.beginPath();
      g.moveTo(r[0][0], py(0));
      for (const [x, y] of r) g.lineTo(x, y);
      g.lineTo(r[r.length - 1][0], py(0));
      g.fill();
    }
  } else {
    g.strokeStyle = "#ffb000";
    g.lineWidth = 1.5 * scale;
    g.beginPath();
    g.moveTo(px(x0), py(plot.y0 + plot.slope * (x0 - plot.x0)));
    g.lineTo(px(x1), py(plot.y0 + plot.slope * (x1 - plot.x0)));
    g.stroke();
  }

  g.strokeStyle = "#ff3030";
  g.lineWidth = 2 * scale;
  for (const r of runs) {
    g.beginPath();
    r.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
    g.stroke();
  }

  const said = plot.kind === "integral"
    ? `The integrand over [${formatNumber(Math.min(plot.a, plot.b))}, ${formatNumber(Math.max(plot.a, plot.b))}], its area shaded`
    : `The function near x0 = ${formatNumber(plot.x0)}, with its tangent of slope ${formatNumber(plot.slope)}`;
  plotCaption.textContent = said;
  plotCanvas.setAttribute("aria-label", said);
}
