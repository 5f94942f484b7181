// Traces as JSON lines ({"ms":..., "event":..., ...}), compared event for event.

export function parseTrace(text) {
    return text.split('\n').filter((line) => line.trim()).map((line, i) => {
        try {
            return JSON.parse(line);
        } catch {
            throw new Error(`trace line ${i + 1} is not JSON: ${line}`);
        }
    });
}

const canonical = (event) => JSON.stringify(Object.keys(event).sort().filter((k) => k !== 'ms').map((k) => [k, event[k]]));

// null when both have the same events with the same fields and times within
// `toleranceMs`; otherwise a sentence naming the first difference.
export function traceDifference(expected, actual, toleranceMs = 1) {
    for (let i = 0; i < Math.max(expected.length, actual.length); ++i) {
        const e = expected[i], a = actual[i];
        const show = (x) => (x ? JSON.stringify(x) : 'nothing');
        if (!e || !a || canonical(e) !== canonical(a) || !(Math.abs(e.ms - a.ms) <= toleranceMs)) {
            return `event ${i + 1}: expected ${show(e)}, got ${show(a)}`;
        }
    }
    return null;
}
